/*
 * Reads and writes share one position over a growing byte buffer. Write reserves room first and
 * then raises the length if it ended past it; bytes beyond the length are spare room.
 */
#include "win/MemFile.h"

#include <cstring>

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes ? nGrowBytes : 1024) {}

void CMemFile::Reserve(size_t length)
{
    // The buffer grows in whole steps and does not shrink here: with a step of 1024, a length of
    // 1025 gives 2048.
    if (length <= m_buffer.size()) return;
    const size_t step = m_nGrowBytes;
    m_buffer.resize((length + step - 1) / step * step);
}

UINT CMemFile::Read(void* buf, UINT count)
{
    // Seek may leave the position past the end; returning here keeps the unsigned subtraction
    // below from wrapping.
    if (!buf || m_nPosition >= m_nLength) return 0;
    const size_t n = count < m_nLength - m_nPosition ? count : m_nLength - m_nPosition;
    std::memcpy(buf, m_buffer.data() + m_nPosition, n);
    m_nPosition += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buf, UINT count)
{
    if (!buf || count == 0) return;
    Reserve(m_nPosition + count);
    std::memcpy(m_buffer.data() + m_nPosition, buf, count);
    m_nPosition += count;
    if (m_nPosition > m_nLength) m_nLength = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_nPosition)
                                                        : static_cast<LONGLONG>(m_nLength);
    const LONGLONG to = base + offset;
    if (to < 0) return m_nPosition;  // before the start: the position stays
    m_nPosition = static_cast<size_t>(to);
    return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG length)
{
    Reserve(static_cast<size_t>(length));
    // After a shrink the old bytes remain in the buffer, so growing again has to clear them.
    if (length > m_nLength) std::memset(m_buffer.data() + m_nLength, 0, static_cast<size_t>(length) - m_nLength);
    m_nLength = static_cast<size_t>(length);
    if (m_nPosition > m_nLength) m_nPosition = m_nLength;
}

void CMemFile::Close()
{
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_nLength = m_nPosition = 0;
}
