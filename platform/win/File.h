// The framework's files: CFile (unbuffered bytes) and CStdioFile (buffered,
// with lines). Open takes the framework's flags and answers FALSE when the file
// cannot be opened; nothing here throws. Share modes have no meaning on this
// system and are accepted and ignored. A failed Write or Flush marks the file
// (HasFailed), since the framework's way of reporting it is an exception.
//
// Settings files are not written with CFile but with vx::WriteFileAtomically
// (AtomicFile.h), so that a failure leaves the old file whole.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <cstdio>

class CFileException;

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // modeCreate makes or empties the file (kept as it is with modeNoTruncate);
    // without it the file must exist. A folder is never opened as a file.
    virtual BOOL Open(LPCTSTR path, UINT flags, CFileException* error = nullptr);
    virtual UINT Read(void* buf, UINT count);  // bytes read, 0 at the end or on failure
    virtual void Write(const void* buf, UINT count);
    // New position from the start; a seek before the start fails and keeps the position.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();   // pushes the data to the disk (fsync)
    virtual void Close();
    void Abort() { Close(); }

    BOOL IsOpen() const { return m_fd >= 0; }
    BOOL HasFailed() const { return m_failed; }
    CString GetFilePath() const { return m_path; }
    CString GetFileName() const;

protected:
    int m_fd = -1;
    CString m_path;
    bool m_failed = false;
};

class CStdioFile : public CFile {
public:
    CStdioFile() = default;
    ~CStdioFile() override;

    // Text mode (the default, unless typeBinary) reads "\r\n" as a line end and
    // writes "\n" as "\r\n", so files keep the bytes Windows programs write.
    BOOL Open(LPCTSTR path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buf, UINT count) override;  // bytes as they are, in both modes
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG length) override;
    void Flush() override;
    void Close() override;

    // The next line without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& line);
    // At most max - 1 bytes of the next line, its "\n" kept; null at the end.
    LPTSTR ReadString(LPTSTR buf, UINT max);
    void WriteString(LPCTSTR text);

private:
    FILE* m_stream = nullptr;
    bool m_text = true;
};
