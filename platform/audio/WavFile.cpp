/*
 * Reads a WAV file into a buffer owned by SDL, and writes one through positioned writes to a file
 * that is open between Create and Commit. A non-negative m_fd marks that span: Append and Commit
 * refuse to run outside it, and Abandon then does nothing. Create puts down the header of an empty
 * file, a successful Append advances m_dataBytes, and Commit turns that count into the final
 * sizes. Failures come back as false, with a text in the error string if the caller gave one.
 */
#include "platform/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::audio {

namespace {

// Low byte first, as RIFF needs on any machine: 0x1234 is stored as 34 12. Bits above the low 16
// are dropped, which Put32 relies on for its first half.
void Put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::uint8_t* p, std::uint32_t v) {
    Put16(p, v);
    Put16(p + 2, v >> 16);
}

// Reads errno, so it has to run before another system call, such as the close in Abandon, can
// overwrite it.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

} // namespace

LoadedWav::~LoadedWav() {
    SDL_FreeWAV(m_data);
}

bool LoadedWav::Load(const std::string& path, std::string* error) {
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &m_spec, &m_data, &bytes)) {
        m_data = nullptr;
        if (error) *error = "cannot read the WAV file " + path + " (" + SDL_GetError() + ")";
        return false;
    }
    m_bytes = bytes;
    return true;
}

WavWriter::~WavWriter() {
    Abandon();
}

void WavWriter::Abandon() {
    if (m_fd < 0) return;
    ::close(m_fd);
    ::unlink(m_temp.c_str());
    m_fd = -1;
}

bool WavWriter::Create(const std::string& path, int formatTag, int channels, int rate, int bits,
                       std::string* error) {
    // A writer can be used again: an uncommitted file from an earlier Create is dropped first.
    Abandon();
    m_path = path;
    m_temp = path + ".XXXXXX";
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        if (error) *error = Reason("cannot create a file beside", path);
        return false;
    }
    ::fchmod(m_fd, 0644);
    // For 16-bit stereo a frame is 2 * (16 / 8) = 4 bytes, so a rate of 48000 gives 192000 bytes a
    // second below.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * (bits / 8));
    std::uint8_t* h = m_header;
    std::memcpy(h, "RIFF", 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, static_cast<std::uint32_t>(formatTag));
    Put16(h + 22, static_cast<std::uint32_t>(channels));
    Put32(h + 24, static_cast<std::uint32_t>(rate));
    Put32(h + 28, static_cast<std::uint32_t>(rate) * blockAlign);
    Put16(h + 32, blockAlign);
    Put16(h + 34, static_cast<std::uint32_t>(bits));
    std::memcpy(h + 36, "data", 4);
    m_dataBytes = 0;
    Put32(h + 4, 36);
    Put32(h + 40, 0);
    if (!WriteAt(0, m_header, sizeof m_header, error)) {
        Abandon();
        return false;
    }
    return true;
}

bool WavWriter::WriteAt(std::uint64_t offset, const void* data, std::size_t bytes,
                        std::string* error) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (bytes > 0) {
        const ssize_t n = ::pwrite(m_fd, p, bytes, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A pwrite that returns 0 does not set errno, so Reason is given a value to report.
            if (n == 0) errno = EIO;
            if (error) *error = Reason("cannot write", m_temp);
            return false;
        }
        p += n;
        offset += static_cast<std::uint64_t>(n);
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WavWriter::Append(const void* data, std::size_t bytes, std::string* error) {
    if (m_fd < 0) {
        if (error) *error = "the WAV file " + m_path + " is not open";
        return false;
    }
    // The RIFF size counts 36 header bytes, the data and a pad byte.
    constexpr std::uint64_t kMaxData = 0xFFFFFFFFull - 36 - 1;
    if (m_dataBytes + static_cast<std::uint64_t>(bytes) > kMaxData) {
        if (error) *error = "the WAV file " + m_path + " is full (4 GB)";
        return false;
    }
    if (!WriteAt(sizeof m_header + std::uint64_t{m_dataBytes}, data, bytes, error)) {
        // What was written of the failed part lies past the data size and
        // is cut off at the commit.
        return false;
    }
    m_dataBytes += static_cast<std::uint32_t>(bytes);
    return true;
}

bool WavWriter::Commit(std::string* error) {
    if (m_fd < 0) {
        if (error) *error = "the WAV file " + m_path + " is not open";
        return false;
    }
    // RIFF chunks are word aligned: odd data gets a pad byte.
    const std::uint32_t pad = m_dataBytes & 1u;
    const std::uint8_t zero = 0;
    // Three data bytes give a pad of 1, a RIFF size of 36 + 3 + 1 = 40, a data size of 3 and a
    // file of 48 bytes.
    Put32(m_header + 4, 36 + m_dataBytes + pad);
    Put32(m_header + 40, m_dataBytes);
    const std::uint64_t end = sizeof m_header + std::uint64_t{m_dataBytes};
    bool ok =
        (!pad || WriteAt(end, &zero, 1, error)) && WriteAt(0, m_header, sizeof m_header, error);
    if (ok && ::ftruncate(m_fd, static_cast<off_t>(end + pad)) != 0) {
        if (error) *error = Reason("cannot write", m_temp);
        ok = false;
    }
    // The contents are flushed before the rename, so the target's name is not moved to a file
    // whose data is still unwritten.
    if (ok && ::fdatasync(m_fd) != 0) {
        if (error) *error = Reason("cannot write", m_temp);
        ok = false;
    }
    if (!ok) {
        Abandon();
        return false;
    }
    ::close(m_fd);
    // Cleared before the rename, so that the destructor does not close the descriptor a second
    // time.
    m_fd = -1;
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        if (error) *error = Reason("cannot replace", m_path);
        ::unlink(m_temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform::audio
