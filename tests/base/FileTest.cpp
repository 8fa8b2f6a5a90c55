/*
 * Runs the path helpers, the Win32-style file calls, CFile, CStdioFile and the atomic writer
 * against real files on a POSIX system. Tests that touch the disk first make their own TempFolder,
 * whose stream-based Read and Write set up and check bytes without going through the code under
 * test. Within a test the steps build on each other: a later check often counts on files or
 * positions an earlier one left. The AtomicWrite tests also share the writer's hook, which
 * outlives a single call and has to be reset to nullptr before the locals it captures go away.
 */
#include "TempFolder.h"

#include "win/AtomicFile.h"
#include "win/File.h"
#include "win/FileApi.h"
#include "win/Path.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// "許" is B3 5C in Big5: its trail byte is a backslash and must not split a path.
TEST(Path, SplitsAndJoinsWithEitherSeparator) {
    // The four expected values are all computed from the raw input, so each helper has to cope
    // with mixed, doubled and trailing separators by itself: "/opt/host//User\\Data\\" still has
    // the name "Data". Only the last dot starts an extension ("a.b.c" gives ".c"), and a leading
    // dot starts none, so ".hidden" is all name.
    struct Case {
        const char* in;
        const char* normal;
        const char* folder;
        const char* name;
        const char* ext;
    };
    const Case cases[] = {
        {"C:\\Host\\Log\\TS.log", "C:/Host/Log/TS.log", "C:/Host/Log", "TS.log", ".log"},
        {"/opt/host//User\\Data\\", "/opt/host/User/Data", "/opt/host/User", "Data", ""},
        {"data\\許功\\setting.xml", "data/許功/setting.xml", "data/許功", "setting.xml", ".xml"},
        {"data\\許", "data/許", "data", "許", ""},
        {"許\\a.b.c", "許/a.b.c", "許", "a.b.c", ".c"},
        {"/x", "/x", "/", "x", ""},
        {".hidden", ".hidden", "", ".hidden", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(vx::path::Normalize(c.in), c.normal);
        EXPECT_EQ(vx::path::Folder(c.in), c.folder);
        EXPECT_EQ(vx::path::FileName(c.in), c.name);
        EXPECT_EQ(vx::path::Extension(c.in), c.ext);
    }
    EXPECT_EQ(vx::path::Join("/opt/host\\", "Log"), "/opt/host/Log");
    // The folder's last byte is 5C. A Join that looked only at that byte would think a separator
    // was already there and leave out the slash.
    EXPECT_EQ(vx::path::Join("許", "TradeSetting.xml"), "許/TradeSetting.xml");
    // An empty folder must not add a slash, since "/a" would turn a relative name into an absolute
    // one.
    EXPECT_EQ(vx::path::Join("", "a"), "a");
    EXPECT_EQ(vx::path::Join("/", "a"), "/a");
}

TEST(FileApi, FoldersFilesAndSearches) {
    TempFolder tmp;
    std::string base = tmp.path;
    std::string deep = base + "\\User\\Data\\A123";
    EXPECT_FALSE(CreateDirectoryA(deep.c_str(), nullptr));  // parents missing
    // Makes the three missing levels User, Data and A123 in one call, where CreateDirectoryA makes
    // just the last level and fails without its parent.
    EXPECT_TRUE(vx::path::CreateFolders(deep));
    EXPECT_TRUE(vx::path::CreateFolders(deep));  // already there
    EXPECT_EQ(GetFileAttributesA(deep.c_str()) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // Compared as a whole value: in Win32 the invalid result has all bits set, so testing single
    // bits of it would make a missing path look like a folder.
    EXPECT_EQ(GetFileAttributesA((base + "\\none").c_str()), INVALID_FILE_ATTRIBUTES);

    TempFolder::Write(tmp / "a.xml", "A");
    TempFolder::Write(tmp / "B.XML", "B");
    TempFolder::Write(tmp / "c.txt", "C");
    EXPECT_TRUE(PathFileExistsA((base + "\\a.xml").c_str()));
    // The last argument means "fail if the target exists". The first copy creates d.xml, so the
    // identical second call must fail.
    EXPECT_TRUE(CopyFileA((base + "\\a.xml").c_str(), (base + "\\d.xml").c_str(), TRUE));
    EXPECT_FALSE(CopyFileA((base + "\\a.xml").c_str(), (base + "\\d.xml").c_str(), TRUE));
    // Without the replace flag an existing target blocks the move and c.txt stays where it is,
    // which the next call needs in order to succeed.
    EXPECT_FALSE(MoveFileExA((base + "\\c.txt").c_str(), (base + "\\d.xml").c_str(), 0));
    EXPECT_TRUE(MoveFileExA((base + "\\c.txt").c_str(), (base + "\\d.xml").c_str(), MOVEFILE_REPLACE_EXISTING));
    // "C" rather than "A" shows that the move replaced the earlier copy of a.xml.
    EXPECT_EQ(TempFolder::Read(tmp / "d.xml"), "C");

    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((base + "\\*.xml").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // FindFirstFileA already fills fd with the first match, so the name is taken before
    // FindNextFileA overwrites it.
    do {
        names.push_back(fd.cFileName);
    } while (FindNextFileA(h, &fd));
    EXPECT_TRUE(FindClose(h));
    // c.txt was moved onto d.xml, which leaves three matches. 'B' (0x42) sorts before 'a' (0x61),
    // hence B.XML comes first.
    EXPECT_EQ(names, (std::vector<std::string>{"B.XML", "a.xml", "d.xml"}));  // any case, byte order
    EXPECT_EQ(FindFirstFileA((base + "\\*.none").c_str(), &fd), INVALID_HANDLE_VALUE);

    EXPECT_TRUE(DeleteFileA((base + "\\d.xml").c_str()));
    EXPECT_FALSE(DeleteFileA((base + "\\d.xml").c_str()));
    EXPECT_FALSE(DeleteFileA(deep.c_str()));  // not a file

    char buf[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, buf);
    ASSERT_GT(n, 0u);
    // The returned length leaves out the terminator, so n - 1 is the last character of the path.
    // It has to be a separator for callers that append a file name directly.
    EXPECT_EQ(buf[n - 1], '/');
    EXPECT_GT(GetTempPathA(1, buf), 1u);  // too small: the size needed
    EXPECT_GT(GetCurrentDirectoryA(MAX_PATH, buf), 0u);
}

TEST(CFile, OpenFailsWithoutThrowing) {
    TempFolder tmp;
    CFile f;
    EXPECT_FALSE(f.Open((tmp / "missing.bin").c_str(), CFile::modeRead | CFile::typeBinary));
    // 0x9041 includes the create flag, but creating covers the file alone: missing parent folders
    // still make Open fail.
    EXPECT_FALSE(f.Open((tmp / "no\\such\\folder\\x.bin").c_str(), 0x9041));
    EXPECT_FALSE(f.Open(tmp.path.c_str(), CFile::modeRead));  // a folder
    EXPECT_FALSE(f.Open("", CFile::modeRead));
    // One object went through four failed opens and must still count as closed.
    EXPECT_FALSE(f.IsOpen());
    CStdioFile s;
    EXPECT_FALSE(s.Open((tmp / "missing.txt").c_str(), CFile::modeRead));
}

// Three CFile objects use the same path in turn. The inner scopes end one before the next opens,
// so each starts from what the previous one left on disk.
TEST(CFile, CreateWriteSeekAndKeepWithNoTruncate) {
    TempFolder tmp;
    std::string path = tmp / "TradeSetting.xml";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), 0x9041));  // create|write|shareDenyNone|binary
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
        f.Flush();
        EXPECT_FALSE(f.HasFailed());
    }
    {
        CFile f;
        // modeNoTruncate makes modeCreate keep the existing content. The last block opens with
        // modeCreate alone and finds length 0.
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
        EXPECT_EQ(f.Seek(6, CFile::begin), 6u);
        // Position 6 is just behind "hello ", so these five bytes overwrite "world" and the length
        // stays 11.
        f.Write("WORLD", 5);
        f.SeekToBegin();
        char buf[32] = {};
        // Asking for 32 bytes returns the 11 there are. Read adds no terminator that the test
        // relies on; the zeroed buffer supplies it for the string comparison.
        EXPECT_EQ(f.Read(buf, sizeof buf), 11u);
        EXPECT_STREQ(buf, "hello WORLD");
        // 20 back from the end at 11 would be -9. The seek is refused and returns the current
        // position, which is 11 after the full read.
        EXPECT_EQ(f.Seek(-20, CFile::end), 11u);  // before the start: position kept
        EXPECT_EQ(f.GetFileName(), "TradeSetting.xml");
    }
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));  // truncates
    EXPECT_EQ(f.GetLength(), 0u);
}

TEST(CStdioFile, LinesInTextAndBinaryMode) {
    TempFolder tmp;
    std::string path = tmp / "lines.txt";
    {
        CStdioFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        f.WriteString("first\nsecond 許\n");
        f.WriteString("last");
    }
    // Read back in binary to see the bytes on disk: text mode wrote each "\n" as "\r\n", and the
    // last line got no line end because none was given.
    EXPECT_EQ(TempFolder::Read(path), "first\r\nsecond 許\r\nlast");
    CStdioFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    CString line;
    std::vector<std::string> lines;
    while (f.ReadString(line)) lines.push_back(line.str());
    // The CString form drops the line end, and a last line without one still counts as a line
    // before the loop stops.
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second 許", "last"}));

    f.SeekToBegin();
    char buf[4];
    ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
    EXPECT_STREQ(buf, "fir");  // cut at max - 1
    // The cut line is not skipped: the next call goes on with the rest of "first" from the fourth
    // character.
    char big[64];
    ASSERT_NE(f.ReadString(big, sizeof big), nullptr);
    EXPECT_STREQ(big, "st\n");  // line end kept, "\r\n" read as "\n"
    f.Close();

    CStdioFile b;
    ASSERT_TRUE(b.Open(path.c_str(), CFile::modeRead | CFile::typeBinary));
    // Binary mode translates nothing, so just the "\n" is taken off and the "\r" stays in the
    // text.
    ASSERT_TRUE(b.ReadString(line));
    EXPECT_EQ(line, "first\r");
}

TEST(AtomicWrite, ReplacesWholeOrLeavesTheOldFile) {
    TempFolder tmp;
    std::string path = tmp / "TradeSetting.xml";
    std::string error;
    ASSERT_TRUE(vx::WriteFileAtomically(path, "old", &error)) << error;
    EXPECT_EQ(TempFolder::Read(path), "old");
    // Sets a known mode on the old file, so that the check near the end can tell whether the
    // replacement took it over.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    for (const char* step : {"write", "rename"}) {
        SCOPED_TRACE(step);
        std::string temp;
        // The hook gets the step's name and the temporary's path, and returning false makes that
        // step fail. In the "rename" round the write step is let through, so the old file must
        // survive even a temporary that got past writing.
        vx::SetAtomicWriteHookForTest([&](std::string_view s, const std::string& t) {
            temp = t;
            return s != step;
        });
        // Cleared so that a message found afterwards can only come from this call.
        error.clear();
        EXPECT_FALSE(vx::WriteFileAtomically(path, std::string(100000, 'n'), &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(TempFolder::Read(path), "old");
        EXPECT_FALSE(temp.empty());
        EXPECT_FALSE(std::filesystem::exists(temp));  // no temporary file left behind
    }
    // The hook refers to locals of the loop body that no longer exist, so it must be gone before
    // the next write.
    vx::SetAtomicWriteHookForTest(nullptr);

    CString text("new");  // the module's own texts
    ASSERT_TRUE(vx::WriteFileAtomically(CString(path.c_str()), text, &error)) << error;
    EXPECT_EQ(TempFolder::Read(path), "new");
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);  // kept
    // One entry means that neither the failed nor the successful writes left a temporary beside
    // the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path), std::filesystem::directory_iterator()), 1);

    EXPECT_FALSE(vx::WriteFileAtomically(tmp / "missing\\folder\\x.xml", "x", &error));
    EXPECT_FALSE(vx::WriteFileAtomically(tmp.path, "x", &error));  // a folder
}

// A temporary names its writer: one whose writer is gone goes at the next
// clean-up at once, one whose writer runs (or that names none) only once it is
// a minute old, and files of other names never.
TEST(AtomicWrite, TemporariesOfAWriterThatIsGoneGoAtOnce) {
    TempFolder tmp;
    const std::string path = tmp / "GroupOrder.xml";
    // The child exits at once through _exit, which skips the exit handlers and the flushing of
    // output buffers copied from the test process.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    int status = 0;
    // Until it is waited for, the ended child remains as a zombie and its process id still exists.
    // Only after this does the id stand for a writer that is gone.
    ASSERT_EQ(::waitpid(gone, &status, 0), gone);
    const std::string own = std::to_string(::getpid());
    // The name has to match in full: target name, ".tmp", process id, "-" and six characters.
    // "-a1B2" is too short and "tmpx" has a letter before the id, so both stay although that
    // writer is gone.
    struct Case { std::string name; bool removed; } cases[] = {
        {"GroupOrder.xml.tmp" + std::to_string(gone) + "-a1B2c3", true},
        {"GroupOrder.xml.tmp" + own + "-a1B2c3", false},  // this process may be writing it
        {"GroupOrder.xml.tmpa1B2c3", false},              // no writer named: a minute
        {"GroupOrder.xml.tmp" + std::to_string(gone) + "-a1B2", false},
        {"GroupOrder.xml.tmpx" + std::to_string(gone) + "-a1B2c3", false},
        {"Other.xml.tmp" + std::to_string(gone) + "-a1B2c3", false},
    };
    for (const Case& c : cases) {
        std::ofstream(tmp / c.name) << "half";
    }
    // The files were created a moment ago, so the one-minute rule removes none of them and the
    // count is just the one with the dead writer.
    EXPECT_EQ(vx::RemoveStaleTemporaries(path), 1);
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(tmp / c.name), !c.removed) << c.name;
    // A temporary of this process's own writes carries its id.
    std::string temp;
    vx::SetAtomicWriteHookForTest([&](std::string_view, const std::string& t) {
        temp = t;
        // Failing the first step is enough, as only the temporary's name is wanted here.
        return false;
    });
    EXPECT_FALSE(vx::WriteFileAtomically(path, "x"));
    vx::SetAtomicWriteHookForTest(nullptr);
    EXPECT_NE(temp.find("GroupOrder.xml.tmp" + own + "-"), std::string::npos) << temp;
}
