// WAV files of the audio devices: a file read whole through SDL's reader,
// and a writer that builds its file beside the target and renames it into
// place when it is complete.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::audio {

// A WAV file read into memory; SDL checks the chunks and sizes, decodes
// compressed formats and cuts a data chunk that runs past the end.
class LoadedWav {
  public:
    LoadedWav() = default;
    ~LoadedWav();
    LoadedWav(const LoadedWav&) = delete;
    LoadedWav& operator=(const LoadedWav&) = delete;

    bool Load(const std::string& path, std::string* error);

    const SDL_AudioSpec& Spec() const { return m_spec; }
    const std::uint8_t* Data() const { return m_data; }
    std::size_t Bytes() const { return m_bytes; }
    std::size_t FrameBytes() const {
        return m_spec.channels * (SDL_AUDIO_BITSIZE(m_spec.format) / 8u);
    }
    std::size_t Frames() const { return FrameBytes() ? m_bytes / FrameBytes() : 0; }

  private:
    SDL_AudioSpec m_spec{};
    std::uint8_t* m_data = nullptr;
    std::size_t m_bytes = 0;
};

// Writes a canonical WAV file (RIFF, "fmt " of 16 bytes, "data") to a
// temporary file in the target's folder; Commit writes the sizes into the
// header and renames it over the target.  A writer destroyed without a
// commit removes its temporary file and leaves the target as it was.
class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // formatTag 1 is integer PCM, 3 IEEE float.
    bool Create(const std::string& path, int formatTag, int channels, int rate, int bits,
                std::string* error);
    // Refuses data that would make the file too large for the header's
    // 32-bit sizes, and keeps nothing of a write that failed.
    bool Append(const void* data, std::size_t bytes, std::string* error);
    bool Commit(std::string* error);

  private:
    bool WriteAt(std::uint64_t offset, const void* data, std::size_t bytes, std::string* error);
    void Abandon();

    std::string m_path, m_temp;
    int m_fd = -1;
    std::uint8_t m_header[44]{};
    std::uint32_t m_dataBytes = 0;
};

} // namespace platform::audio
