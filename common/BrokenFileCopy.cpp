/*
 * Reads the whole broken file, compares it with any copy kept earlier and writes a new copy only
 * when the bytes differ. Each way out fills in the message, and bKept stays false unless the bytes
 * are known to be in the copy.
 */
#include "common/BrokenFileCopy.h"

#include "msxml/XmlDom.h"
#include "msxml/XmlFile.h"
#include "win/AtomicFile.h"
#include "win/Path.h"

namespace {

constexpr const char* kSuffix = ".bad";

}  // namespace

BrokenFileCopy KeepBrokenCopy(const std::string& strPath)
{
    BrokenFileCopy result;
    result.strCopyPath = strPath + kSuffix;
    const std::string name = vx::path::FileName(strPath);
    std::string bytes, earlier;
    if (!vx::xml::ReadWholeFile(strPath, bytes, vx::xml::kMaxDocumentBytes)) {
        result.strMessage.Format("%s cannot be read and cannot be kept in %s (not a file that can be read, or larger "
                                 "than %zu bytes): it is not written over",
                                 name.c_str(), result.strCopyPath.c_str(), vx::xml::kMaxDocumentBytes);
        return result;
    }
    // Asked before the write, since afterwards a copy exists in either case and the message could
    // not tell a replacement from a first copy.
    const bool hadCopy = vx::path::Exists(result.strCopyPath);
    // An earlier copy that cannot be read counts as different and is replaced.
    if (hadCopy && vx::xml::ReadWholeFile(result.strCopyPath, earlier, vx::xml::kMaxDocumentBytes) && earlier == bytes) {
        result.bKept = true;
        result.strMessage.Format("%s cannot be read: its bytes are already kept in %s", name.c_str(),
                                 result.strCopyPath.c_str());
        return result;
    }
    std::string error;
    if (!vx::WriteFileAtomically(result.strCopyPath, bytes, &error)) {
        result.strMessage.Format("%s cannot be read and cannot be kept in %s (%s): it is not written over",
                                 name.c_str(), result.strCopyPath.c_str(), error.c_str());
        return result;
    }
    result.bKept = true;
    result.strMessage.Format("%s cannot be read: its %zu bytes are kept in %s%s", name.c_str(), bytes.size(),
                             result.strCopyPath.c_str(),
                             hadCopy ? ", in place of the earlier copy there (another broken file)" : "");
    return result;
}
