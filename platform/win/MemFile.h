// The framework's memory file: a CFile whose bytes live in a buffer that grows
// by the given step as it is written. Reads and writes move one position, as
// with a disk file; Flush does nothing and Close empties the file.
#pragma once

#include "win/File.h"

#include <vector>

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    ~CMemFile() override = default;

    BOOL Open(LPCTSTR, UINT, CFileException* = nullptr) override { return FALSE; }  // never a disk file
    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nLength; }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override;

    // The bytes written so far (GetLength of them).
    const BYTE* GetBuffer() const { return m_buffer.data(); }

private:
    void Reserve(size_t length);
    UINT m_nGrowBytes;
    std::vector<BYTE> m_buffer;
    size_t m_nLength = 0;
    size_t m_nPosition = 0;
};
