/*
 * Keeps a file's contents in memory, either in a vector the object owns or in a caller's buffer
 * that it only points to. Reads, writes and seeks work on one position. Growth goes through a
 * single routine that moves the data into owned storage, so an attached buffer must stay alive
 * until then or until it is closed or replaced. Size never exceeds capacity, while the position
 * may lie beyond the size after a seek.
 */
#include "fw/core/CFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

CMemFile::CMemFile(UINT growBytes) : m_grow(growBytes ? growBytes : 1024) {}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes) : m_grow(growBytes) {
    Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile() = default;

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes) {
    m_owned.clear();
    m_data = buffer;
    m_capacity = buffer ? bufferSize : 0;
    // With no growth step the whole buffer counts as existing content, as for reading. With one,
    // the file starts empty and the buffer is only room to write into.
    m_size = growBytes == 0 ? m_capacity : 0;
    m_pos = 0;
    m_grow = growBytes;
}

std::vector<BYTE> CMemFile::Detach() {
    // Copied before Close, which forgets the data pointer.
    std::vector<BYTE> bytes(m_data, m_data + m_size);
    Close();
    return bytes;
}

BOOL CMemFile::Open(const char*, UINT, CFileException* error) {
    if (error) *error = CFileException(CFileException::genericException, EINVAL);
    return FALSE;
}

UINT CMemFile::Read(void* buf, UINT count) {
    if (m_pos >= m_size) return 0;
    size_t n = std::min<size_t>(count, m_size - m_pos);
    std::memcpy(buf, m_data + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Reserve(size_t needed) {
    if (needed <= m_capacity) return;
    // A zero step means fixed capacity, so anything beyond it fails as a full disk.
    if (m_grow == 0) throw CFileException(CFileException::diskFull, ENOSPC);
    // Rounds up to whole steps: needing 1500 bytes with a step of 1024 gives 2 steps, 2048 bytes.
    size_t steps = (needed + m_grow - 1) / m_grow;
    size_t cap = steps * m_grow;
    if (m_data != m_owned.data()) {
        // An attached buffer is copied rather than reallocated behind the caller.
        std::vector<BYTE> own(cap);
        if (m_size) std::memcpy(own.data(), m_data, m_size);
        m_owned.swap(own);
    } else {
        m_owned.resize(cap);
    }
    m_data = m_owned.data();
    m_capacity = cap;
}

void CMemFile::Write(const void* buf, UINT count) {
    if (count == 0) return;
    if (m_pos > std::numeric_limits<size_t>::max() - count)
        throw CFileException(CFileException::diskFull, ENOSPC);
    size_t endPos = m_pos + count;
    Reserve(endPos);
    // A seek past the end leaves a gap, which must read as zeros rather than old buffer bytes.
    if (m_pos > m_size) std::memset(m_data + m_size, 0, m_pos - m_size);
    std::memcpy(m_data + m_pos, buf, count);
    m_pos = endPos;
    if (m_pos > m_size) m_size = m_pos;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == current ? static_cast<LONGLONG>(m_pos)
                    : from == end   ? static_cast<LONGLONG>(m_size)
                                    : 0;
    if ((offset < 0 && -offset > base) ||
        (offset > 0 && offset > std::numeric_limits<LONGLONG>::max() - base))
        throw CFileException(CFileException::badSeek, EINVAL);
    m_pos = static_cast<size_t>(base + offset);
    return m_pos;
}

void CMemFile::SetLength(ULONGLONG newLength) {
    if (newLength > std::numeric_limits<UINT>::max())
        throw CFileException(CFileException::diskFull, ENOSPC);
    size_t n = static_cast<size_t>(newLength);
    Reserve(n);
    if (n > m_size) std::memset(m_data + m_size, 0, n - m_size);
    m_size = n;
    // Shrinking pulls the position back to the new end but keeps the capacity.
    if (m_pos > m_size) m_pos = m_size;
}

void CMemFile::Close() {
    m_owned.clear();
    m_owned.shrink_to_fit();
    m_data = nullptr;
    m_capacity = m_size = m_pos = 0;
}
