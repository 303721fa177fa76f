/*
 * Adds line reading and text-mode line ends to the plain file class. Lines are read ahead in
 * blocks, so the underlying file position can be past the one the caller sees. Anything that
 * writes, seeks, flushes or changes the length first gives the unread bytes back by seeking
 * backwards. Plain reads use up buffered bytes before going to the file.
 */
#include "fw/core/CFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
constexpr size_t kBufferSize = 65536;
}

CStdioFile::CStdioFile(const char* fileName, UINT openFlags) {
    CFileException e;
    if (!Open(fileName, openFlags, &e)) throw e;
}

CStdioFile::~CStdioFile() = default;

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    if (!CFile::Open(fileName, openFlags, error)) return FALSE;
    // Text mode is the default and affects writing only; a failed open leaves the earlier state as
    // it was.
    m_text = !(openFlags & typeBinary);
    m_bufPos = m_bufLen = 0;
    m_lastWasCR = false;
    return TRUE;
}

bool CStdioFile::FillBuffer() {
    if (m_buf.size() != kBufferSize) m_buf.resize(kBufferSize);
    m_bufPos = 0;
    m_bufLen = CFile::Read(m_buf.data(), static_cast<UINT>(m_buf.size()));
    return m_bufLen > 0;
}

void CStdioFile::DropReadBuffer() {
    if (m_bufPos < m_bufLen && IsOpen()) {
        LONGLONG unread = static_cast<LONGLONG>(m_bufLen - m_bufPos);
        m_bufPos = m_bufLen = 0;
        // The base call moves the file back to the caller's position and leaves m_lastWasCR alone,
        // which Write still needs.
        CFile::Seek(-unread, current);
    }
    m_bufPos = m_bufLen = 0;
}

BOOL CStdioFile::ReadString(CString& line) {
    std::string& out = line.str();
    out.clear();
    bool any = false;
    for (;;) {
        if (m_bufPos >= m_bufLen && !FillBuffer()) break;
        const char* start = m_buf.data() + m_bufPos;
        size_t avail = m_bufLen - m_bufPos;
        const void* lf = std::memchr(start, '\n', avail);
        // Without a line feed the rest of the block is taken and the loop refills, so a line may
        // be longer than the buffer.
        size_t take = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : avail;
        out.append(start, take);
        any = true;
        m_bufPos += take;
        if (lf) {
            ++m_bufPos;
            // Tested on the collected line, not the block, so a CR LF pair split between two
            // blocks is still removed whole.
            if (!out.empty() && out.back() == '\r') out.pop_back();
            return TRUE;
        }
    }
    // A last line without a line feed still counts; only reaching the end with nothing read gives
    // FALSE.
    return any ? TRUE : FALSE;
}

void CStdioFile::WriteString(const char* text) {
    if (!text) return;
    Write(text, static_cast<UINT>(std::strlen(text)));
}

UINT CStdioFile::Read(void* buf, UINT count) {
    char* p = static_cast<char*>(buf);
    UINT done = 0;
    if (m_bufPos < m_bufLen) {
        size_t n = std::min<size_t>(count, m_bufLen - m_bufPos);
        std::memcpy(p, m_buf.data() + m_bufPos, n);
        m_bufPos += n;
        done = static_cast<UINT>(n);
    }
    if (done < count) done += CFile::Read(p + done, count - done);
    return done;
}

void CStdioFile::Write(const void* buf, UINT count) {
    DropReadBuffer();
    if (!m_text) {
        CFile::Write(buf, count);
        return;
    }
    const char* p = static_cast<const char*>(buf);
    std::string out;
    out.reserve(count + count / 8 + 2);
    for (UINT i = 0; i < count; ++i) {
        // Adds a CR only where none precedes, even when it came in the previous call: "a\nb"
        // becomes "a\r\nb", and "a\r" followed by "\n" stays one pair.
        if (p[i] == '\n' && !m_lastWasCR) out += '\r';
        out += p[i];
        m_lastWasCR = p[i] == '\r';
    }
    CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    // Must come first, so that an offset from the current position counts from where the caller
    // is, not from the end of the read-ahead.
    DropReadBuffer();
    m_lastWasCR = false;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
    // After an 11-byte line is taken from a 100-byte block at the file start, this is 100 - 89 =
    // 11.
    return CFile::GetPosition() - (m_bufLen - m_bufPos);
}

void CStdioFile::SetLength(ULONGLONG newLength) {
    DropReadBuffer();
    CFile::SetLength(newLength);
}

void CStdioFile::Flush() {
    DropReadBuffer();
    CFile::Flush();
}

void CStdioFile::Close() {
    m_bufPos = m_bufLen = 0;
    CFile::Close();
}

void CStdioFile::Abort() {
    m_bufPos = m_bufLen = 0;
    CFile::Abort();
}
