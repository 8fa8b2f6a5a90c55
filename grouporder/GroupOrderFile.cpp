// GroupOrder.xml: where it lies, how the store reads and writes it.
//
// The file is Big5 and looks like this (tabs for the indent):
//   <?xml version='1.0' encoding='big5' ?>
//   <Result>
//   	<ID acc = 'user'>
//   		<Group name = '<url-encoded escaped name>' type = '1' Serial = '0'>
//   			<Account ACCT ='id' VOL='3' AccType='1'></Account>
//   		</Group>
//   	</ID>
//   </Result>
#include "grouporder/GroupOrderStore.h"

#include "common/BrokenFileCopy.h"
#include "common/TradeSymbolUtil.h"
#include "common/XmlLoad.h"
#include "frame/LibEntry.h"
#include "msxml/XmlFile.h"
#include "vxutil/UrlEncoder.h"
#include "vxutil/VxLogMgr.h"
#include "win/AtomicFile.h"
#include "win/Big5.h"
#include "win/Path.h"
#include "win/WinApi.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kFileName = "GroupOrder.xml";

CString UrlEncode(const CString& s)
{
    std::unique_ptr<char[]> out(CUrlEncoder::Encode(s));
    return CString(out.get());
}

CString UrlDecode(const CString& s)
{
    std::unique_ptr<char[]> out(CUrlEncoder::Decode(s));
    return CString(out.get());
}

CString HostFolder()
{
    char buf[MAX_PATH * 4] = {};
    DWORD n = ::GetModuleFileNameA(nullptr, buf, sizeof buf);
    if (n == 0) return CString();
    return CString(vx::path::Folder(std::string(buf, n)).c_str());
}

// One account line of the file, checked before any group is touched.
struct FileAccount {
    CString strName;
    int nType;
    int nSerial;
    CString strAccID;
    int nVol;
    int nAccType;
};

void Log(LPCSTR tag, const CString& message)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CGroupOrderStore", tag, message);
}

bool ReadInt16(const vx::xml::XmlNode& node, const char* name, int& out)
{
    int16_t v = 0;
    if (!node.getAttribute(name).ToInt16(v)) return false;
    out = v;
    return true;
}

}  // namespace

bool CGroupOrderStore::IsPlainUserID(const CString& strUserID)
{
    std::string_view id = strUserID.view();
    if (id == "." || id == "..") return false;
    for (size_t i = 0; i < id.size();) {
        size_t len = vx::big5::CharLen(id, i);
        if (len == 1) {
            unsigned char c = static_cast<unsigned char>(id[i]);
            // A lead byte without its trail would pair with the separator after
            // it and put the file in the shared folder above.
            if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F || vx::big5::IsLeadByte(c)) return false;
        }
        i += len;
    }
    return true;
}

bool CGroupOrderStore::GetDataFolder(CString& strFolder) const
{
    if (!IsPlainUserID(m_strLoginID)) return false;
    CString base = m_strBaseFolder.IsEmpty() ? HostFolder() : m_strBaseFolder;
    if (base.IsEmpty()) return false;
    strFolder.Format("%s\\User\\Data\\%s", base.GetString(), m_strLoginID.GetString());
    return true;
}

bool CGroupOrderStore::GetFilePath(CString& strPath) const
{
    CString folder;
    if (!GetDataFolder(folder)) return false;
    strPath.Format("%s\\%s", folder.GetString(), kFileName);
    return true;
}

int CGroupOrderStore::Load()
{
    m_strLastError.Empty();
    m_bFileBroken = false;
    BindAccountList();

    CString path;
    if (!GetFilePath(path)) {
        m_strLastError = LoadResString(50138);
        Log("Load", "user id is not a plain id: no groups read");
        return 0;
    }
    // What interrupted saves left beside the file goes; the file itself is only read.
    vx::RemoveStaleTemporaries(vx::xml::NativePath(path));
    if (!vx::path::Exists(vx::xml::NativePath(path))) return 0;

    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlFile(path, doc)) {
        m_bFileBroken = true;
        m_strLastError = doc ? doc->parseErrorReason() : CString();
        Log("Load", "GroupOrder.xml is not readable XML: no groups read, the file is left as it is");
        return 0;
    }

    // Every line is read and checked first: a file with a line that cannot be
    // read is broken as a whole and gives no groups, rather than some of them.
    std::vector<FileAccount> lines;
    auto broken = [this]() {
        m_bFileBroken = true;
        m_strLastError = "GroupOrder.xml: an attribute is missing or out of range";
        Log("Load", m_strLastError);
        return 0;
    };
    for (const auto& id : doc->selectNodes("/Result/ID")) {
        vx::xml::XmlValue acc = id.getAttribute("acc");
        if (!acc.IsPresent()) return broken();
        if (acc.Text() != m_strLoginID) continue;
        for (const auto& grp : id.selectNodes("Group")) {
            vx::xml::XmlValue name = grp.getAttribute("name");
            FileAccount line{};
            if (!name.IsPresent() || !ReadInt16(grp, "type", line.nType) || !ReadInt16(grp, "Serial", line.nSerial))
                return broken();
            line.strName = UnescapeXmlText(UrlDecode(name.Text()));
            if (line.nType != GROUP_ALLOC_PROPORTIONAL && line.nType != GROUP_ALLOC_SEQUENTIAL)
                line.nType = GROUP_ALLOC_EQUAL;
            for (const auto& a : grp.selectNodes("Account")) {
                vx::xml::XmlValue accId = a.getAttribute("ACCT");
                if (!accId.IsPresent() || !ReadInt16(a, "VOL", line.nVol) || !ReadInt16(a, "AccType", line.nAccType))
                    return broken();
                line.strAccID = accId.Text();
                lines.push_back(line);
            }
        }
    }

    // A group keeps the serial of its first element unless an earlier group
    // claimed it; the groups whose serial was taken get free ones once every
    // group with a serial of its own has it, so that no two groups share a key
    // and none is pushed off the serial the file gave it.
    std::map<CString, bool> keeps;  // group name -> keeps its serial
    std::set<int> claimed;
    for (const FileAccount& line : lines) {
        if (keeps.count(line.strName)) continue;
        bool keep = line.nSerial >= 0 && line.nSerial < kGroupSerialCount && !claimed.count(line.nSerial);
        if (keep) claimed.insert(line.nSerial);
        keeps[line.strName] = keep;
    }
    for (bool pass : {true, false}) {
        for (const FileAccount& line : lines) {
            if (keeps[line.strName] != pass) continue;
            CGroupOrderData member(GetAccUIByID(line.strAccID), line.strAccID, line.nVol, line.nAccType);
            AddGroupAccount(line.strName, line.nType, member, pass ? line.nSerial : -1);
        }
    }
    return 1;
}

CString CGroupOrderStore::BuildXml() const
{
    CString text = "<?xml version='1.0' encoding='big5' ?>\n<Result>\n";
    CString line;
    // Ids are escaped too: a quote or an ampersand in one must not break the
    // file, and every byte of one reads back.
    line.Format("\t<ID acc = '%s'>\n", EscapeXmlText(m_strLoginID).GetString());
    text += line;
    for (const auto& [name, group] : m_mapGroup) {
        line.Format("\t\t<Group name = '%s' type = '%d' Serial = '%d'>\n", UrlEncode(EscapeXmlText(name)).GetString(),
                    group->GetAllocType(), group->GetSerial());
        text += line;
        for (INT_PTR m = 0; m < group->GetMemberCount(); ++m) {
            const CGroupOrderData* member = group->GetMember(m);
            line.Format("\t\t\t<Account ACCT ='%s' VOL='%d' AccType='%d'></Account>\n",
                        EscapeXmlText(member->GetAccID()).GetString(), member->GetVol(), member->GetAccType());
            text += line;
        }
        text += "\t\t</Group>\n";
    }
    text += "\t</ID>\n</Result>";
    return text;
}

int CGroupOrderStore::Save()
{
    m_strLastError.Empty();
    CString folder, path;
    if (!GetDataFolder(folder) || !GetFilePath(path)) {
        m_strLastError = LoadResString(50138);
        Log("Save", "user id is not a plain id: nothing written");
        return 0;
    }
    std::string nativeFolder = vx::xml::NativePath(folder);
    if (!vx::path::CreateFolders(nativeFolder)) {
        m_strLastError.Format("%s: %s", nativeFolder.c_str(), std::strerror(errno));
        return 0;
    }

    std::string error;
    const std::string nativePath = vx::xml::NativePath(path);
    if (m_bFileBroken && vx::path::Exists(nativePath)) {
        // The file that could not be read is kept beside the new one, so that
        // what it held is not lost by saving over it.
        const BrokenFileCopy copy = KeepBrokenCopy(nativePath);
        Log("Save", copy.strMessage);
        if (!copy.bKept) {
            m_strLastError = copy.strMessage;
            return 0;
        }
    }

    CString text = BuildXml();
    if (!vx::WriteFileAtomically(nativePath, text.view(), &error)) {
        m_strLastError = CString(error.c_str());
        Log("Save", "GroupOrder.xml not written, the old file stays: " + m_strLastError);
        return 0;
    }
    m_bFileBroken = false;
    return 1;
}
