// Byte-level reading and writing shared by the WAV, text sample and BMP code
// of this folder (not part of its public interface).
//
// Readers see a file or a block of memory through ByteSource: its size and
// reads at an offset that may come back short.  Writers put bytes through
// ByteSink; SafeFileWriter is the sink that writes a temporary file beside
// the target and renames it over the target only when everything was
// written, so a failed save leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fw/core/CFile.h"
#include "fw/core/CString.h"

namespace sigformats::detail {

inline std::uint16_t LoadU16LE(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t LoadU32LE(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void StoreU16LE(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void StoreU32LE(std::uint8_t* p, std::uint32_t v) {
    StoreU16LE(p, v);
    StoreU16LE(p + 2, v >> 16);
}

// Random-access bytes.  ReadAt returns how many bytes it copied (fewer than
// asked at the end, 0 past it) and -1 when the medium failed.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    virtual long long ReadAt(std::uint64_t offset, void* buf, std::size_t count) = 0;
    // Reads exactly count bytes or reports false.
    bool ReadExact(std::uint64_t offset, void* buf, std::size_t count) {
        return ReadAt(offset, buf, count) == static_cast<long long>(count);
    }
};

class MemorySource final : public ByteSource {
  public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint64_t Size() const override { return m_bytes.size(); }
    long long ReadAt(std::uint64_t offset, void* buf, std::size_t count) override;

  private:
    std::span<const std::uint8_t> m_bytes;
};

// A file opened for reading (others may read it at the same time).  Small
// reads (chunk headers) are served from a block read ahead, so walking a
// file of many tiny chunks costs one system call per block, not per chunk.
class FileSource final : public ByteSource {
  public:
    // False when path is empty or the file cannot be opened.
    bool Open(const char* path);
    std::uint64_t Size() const override { return m_size; }
    long long ReadAt(std::uint64_t offset, void* buf, std::size_t count) override;

  private:
    long long ReadFile(std::uint64_t offset, void* buf, std::size_t count);

    CFile m_file;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
    std::vector<std::uint8_t> m_cache;
    std::uint64_t m_cacheStart = 0;
};

// Sequential reads from a source through a buffer, for the sample and text
// scanners.
class BufferedReader {
  public:
    explicit BufferedReader(ByteSource& source, std::uint64_t start = 0,
                            std::uint64_t end = UINT64_MAX);
    // The next byte, or -1 at the end (or after a read failure, see Failed).
    int Get() {
        if (m_pos == m_len && !Refill()) return -1;
        return m_buf[m_pos++];
    }
    int Peek() {
        if (m_pos == m_len && !Refill()) return -1;
        return m_buf[m_pos];
    }
    // Points at up to count buffered bytes (refilling first when none are
    // left) and consumes them; 0 at the end.
    std::size_t Take(const std::uint8_t** bytes, std::size_t count);
    bool Failed() const { return m_failed; }

  private:
    bool Refill();

    ByteSource& m_source;
    std::uint64_t m_next;
    std::uint64_t m_end;
    std::vector<std::uint8_t> m_buf;
    std::size_t m_pos = 0;
    std::size_t m_len = 0;
    bool m_failed = false;
};

// Where writers put their bytes.  Write may be called with any amount;
// implementations buffer as they need.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Write(const void* data, std::size_t count) = 0;
};

class VectorSink final : public ByteSink {
  public:
    explicit VectorSink(std::vector<std::uint8_t>& out) : m_out(out) {}
    void Write(const void* data, std::size_t count) override;

  private:
    std::vector<std::uint8_t>& m_out;
};

// Writes a new version of target: Open makes a temporary file in target's
// folder, Write buffers and writes, Commit flushes, closes and renames the
// temporary file over target.  A write failure is remembered and makes
// Commit fail; the destructor of an uncommitted writer removes the temporary
// file, so the old target is never touched on failure.
class SafeFileWriter final : public ByteSink {
  public:
    SafeFileWriter() = default;
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;
    ~SafeFileWriter() override;

    bool Open(const char* target);
    void Write(const void* data, std::size_t count) override;
    bool Commit();

  private:
    void FlushBuffer();
    void Discard();

    CFile m_file;
    CString m_target;
    CString m_tempPath;
    std::vector<std::uint8_t> m_buf;
    bool m_open = false;
    bool m_failed = false;
};

// texts[status] of a table with one text per status code, "" past it.
template <class Status, std::size_t N>
const char* StatusText(const char* const (&texts)[N], Status status) {
    const auto i = static_cast<std::size_t>(status);
    return i < N ? texts[i] : "";
}

// Runs read(source) on the file at path, or gives cannotOpen when the file
// cannot be opened.
template <class Status, class Read>
Status ReadFileWith(const char* path, Status cannotOpen, Read&& read) {
    FileSource src;
    if (!src.Open(path)) return cannotOpen;
    return read(static_cast<ByteSource&>(src));
}
// Runs read(source) on bytes in memory.
template <class Read> auto ReadBytesWith(std::span<const std::uint8_t> bytes, Read&& read) {
    MemorySource src(bytes);
    return read(static_cast<ByteSource&>(src));
}
// Writes path anew through a SafeFileWriter with encode(sink); false when
// the file could not be written (the old one is then untouched).
template <class Encode> bool WriteFileWith(const char* path, Encode&& encode) {
    SafeFileWriter file;
    if (!file.Open(path)) return false;
    encode(static_cast<ByteSink&>(file));
    return file.Commit();
}

} // namespace sigformats::detail
