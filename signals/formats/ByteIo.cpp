/*
 * Moves bytes between files or memory and the format code. The sources clip each read to their
 * size and report failure as -1. BufferedReader pulls blocks from a source and hands them out in
 * order, refilling when its buffer is used up. SafeFileWriter collects output in a buffer and a
 * temporary file: Open has to succeed before Write has any effect, and only a successful Commit
 * replaces the target. File exceptions caught here become return values or a remembered failure
 * flag.
 */
#include "signals/formats/ByteIo.h"

#include <algorithm>
#include <cstring>

namespace sigformats::detail {

namespace {
constexpr std::size_t kBufferBytes = 64 * 1024;
}

// The offset test comes first so that the subtraction cannot wrap. With 10 bytes held, a read of 4
// at offset 8 copies 2 and returns 2.
long long MemorySource::ReadAt(std::uint64_t offset, void* buf, std::size_t count) {
    if (offset >= m_bytes.size()) return 0;
    std::size_t n =
        static_cast<std::size_t>(std::min<std::uint64_t>(count, m_bytes.size() - offset));
    if (n) std::memcpy(buf, m_bytes.data() + offset, n);
    return static_cast<long long>(n);
}

bool FileSource::Open(const char* path) {
    if (!path || !*path) return false;
    try {
        if (!m_file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite))
            return false;
        // The size is taken once here; ReadAt clips against it even if the file changes later.
        m_size = m_file.GetLength();
        m_pos = 0;
        return true;
    } catch (const CFileException&) {
        m_file.Abort();
        return false;
    }
}

long long FileSource::ReadAt(std::uint64_t offset, void* buf, std::size_t count) {
    if (offset >= m_size) return 0;
    // Clipping to the file size also keeps small reads near the end inside the last, shorter
    // block; otherwise each of them would load it again.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_size - offset));
    constexpr std::size_t kSmall = 4096;
    // Large reads go straight to the caller's buffer and leave the cached block as it is.
    if (count > kSmall) return ReadFile(offset, buf, count);
    if (offset < m_cacheStart || offset + count > m_cacheStart + m_cache.size()) {
        m_cache.resize(kBufferBytes);
        long long got = ReadFile(offset, m_cache.data(), m_cache.size());
        if (got < 0) {
            m_cache.clear();
            return -1;
        }
        m_cache.resize(static_cast<std::size_t>(got));
        m_cacheStart = offset;
    }
    // The block can be shorter than requested when the file shrank after Open, so the count is
    // clipped again.
    std::size_t n = static_cast<std::size_t>(
        std::min<std::uint64_t>(count, m_cacheStart + m_cache.size() - offset));
    std::memcpy(buf, m_cache.data() + (offset - m_cacheStart), n);
    return static_cast<long long>(n);
}

long long FileSource::ReadFile(std::uint64_t offset, void* buf, std::size_t count) {
    try {
        // Sequential reads need no seek, because m_pos follows the file position.
        if (offset != m_pos) m_pos = m_file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
        std::size_t done = 0;
        while (done < count) {
            // CFile counts in UINT, so large requests are split into steps of at most 1 GiB.
            UINT step = static_cast<UINT>(std::min<std::size_t>(count - done, 1u << 30));
            UINT got = m_file.Read(static_cast<std::uint8_t*>(buf) + done, step);
            done += got;
            m_pos += got;
            if (got < step) break;
        }
        return static_cast<long long>(done);
    } catch (const CFileException&) {
        return -1;
    }
}

BufferedReader::BufferedReader(ByteSource& source, std::uint64_t start, std::uint64_t end)
    : m_source(source), m_next(start), m_end(std::min(end, source.Size())) {}

// Called when the buffer is used up. m_next is the source offset after the buffered bytes, not the
// reader's own position.
bool BufferedReader::Refill() {
    if (m_failed || m_next >= m_end) return false;
    if (m_buf.empty()) m_buf.resize(kBufferBytes);
    std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(m_buf.size(), m_end - m_next));
    long long got = m_source.ReadAt(m_next, m_buf.data(), want);
    if (got <= 0) {
        // A file that shrank under us ends here; a failing medium is noted.
        m_failed = got < 0;
        // Moving the end here makes it permanent: later calls return false without asking the
        // source again.
        m_end = m_next;
        return false;
    }
    m_next += static_cast<std::uint64_t>(got);
    m_pos = 0;
    m_len = static_cast<std::size_t>(got);
    return true;
}

// Hands out at most what is left in the buffer, so callers must loop. The pointer holds only until
// the next refill, and *bytes is not set when 0 is returned.
std::size_t BufferedReader::Take(const std::uint8_t** bytes, std::size_t count) {
    if (m_pos == m_len && !Refill()) return 0;
    std::size_t n = std::min(count, m_len - m_pos);
    *bytes = m_buf.data() + m_pos;
    m_pos += n;
    return n;
}

void VectorSink::Write(const void* data, std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_out.insert(m_out.end(), p, p + count);
}

SafeFileWriter::~SafeFileWriter() {
    Discard();
}

bool SafeFileWriter::Open(const char* target) {
    Discard();
    if (!target || !*target) return false;
    m_target = target;
    m_failed = false;
    try {
        if (!fw::OpenTempFileBeside(target, m_file, &m_tempPath)) return false;
    } catch (const CFileException&) {
        return false;
    }
    m_open = true;
    m_buf.reserve(kBufferBytes);
    return true;
}

void SafeFileWriter::Write(const void* data, std::size_t count) {
    if (!m_open || m_failed) return;
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (count > 0) {
        std::size_t n = std::min(count, kBufferBytes - m_buf.size());
        m_buf.insert(m_buf.end(), p, p + n);
        p += n;
        count -= n;
        if (m_buf.size() == kBufferBytes) FlushBuffer();
    }
}

void SafeFileWriter::FlushBuffer() {
    if (m_buf.empty() || m_failed) return;
    try {
        m_file.Write(m_buf.data(), static_cast<UINT>(m_buf.size()));
    } catch (const CFileException&) {
        m_failed = true;
    }
    m_buf.clear();
}

bool SafeFileWriter::Commit() {
    if (!m_open) return false;
    FlushBuffer();
    if (!m_failed) {
        try {
            // The file is closed before the replacement, since Windows does not normally rename a
            // file that is still open.
            m_file.Flush();
            m_file.Close();
        } catch (const CFileException&) {
            m_failed = true;
        }
    }
    if (m_failed || !fw::ReplaceFile(m_tempPath, m_target)) {
        Discard();
        return false;
    }
    // From here on the destructor has nothing to discard.
    m_open = false;
    return true;
}

void SafeFileWriter::Discard() {
    if (!m_open) return;
    m_file.Abort();
    // Discard also runs from the destructor, so a failed removal must not throw.
    try {
        CFile::Remove(m_tempPath);
    } catch (const CFileException&) {
    }
    m_open = false;
    m_buf.clear();
}

} // namespace sigformats::detail
