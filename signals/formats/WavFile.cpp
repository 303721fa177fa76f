/*
 * Reads and writes PCM WAVE data, with samples held as unscaled doubles in one array per channel.
 * For reading, WalkHeader steps through the RIFF chunks until it reaches the data chunk,
 * ParseFormat checks the format on the way, and ReadSamples then decodes blocks of whole frames
 * from the offset found. For writing, CheckWriteParameters must pass before Encode, which relies
 * on its limits for its 32-bit sizes. File and memory variants share these routines and differ
 * only in the source or sink.
 */
#include "signals/formats/WavFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "signals/formats/ByteIo.h"

namespace sigformats {

using detail::ByteSink;
using detail::ByteSource;
using detail::LoadU16LE;
using detail::LoadU32LE;
using detail::StoreU16LE;
using detail::StoreU32LE;

namespace {

// Both tags are accepted when reading, the extensible one only with the PCM sub-format; writing
// uses the plain tag.
constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM as it is stored: 00000001-0000-0010-8000-00AA00389B71.
constexpr std::uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
constexpr std::uint32_t kHeaderBytes = 44;

bool SameId(const std::uint8_t* p, const char* id) {
    return std::memcmp(p, id, 4) == 0;
}

bool SupportedBits(int bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Checks the fmt chunk body (size bytes at p, size >= 16) and fills info.
WavStatus ParseFormat(const std::uint8_t* p, std::uint32_t size, WavInfo* info) {
    // The stored byte rate (offset 8) and block size (offset 12) are not looked at; frame sizes
    // are computed from channels and bits instead.
    std::uint16_t tag = LoadU16LE(p);
    std::uint16_t channels = LoadU16LE(p + 2);
    std::uint32_t rate = LoadU32LE(p + 4);
    std::uint16_t bits = LoadU16LE(p + 14);
    // The size is tested before anything past the first 16 bytes is read, since the caller loads
    // no more than size bytes into its buffer.
    if (tag == kTagExtensible) {
        // cbSize (2), valid bits (2), channel mask (4), sub-format GUID (16).
        if (size < 40 || LoadU16LE(p + 16) < 22) return WavStatus::NoFormatChunk;
        if (std::memcmp(p + 24, kPcmSubFormat, 16) != 0) return WavStatus::UnsupportedFormat;
    } else if (tag != kTagPcm) {
        return WavStatus::UnsupportedFormat;
    }
    // WalkHeader divides by channels x bytes per sample, so a zero here must not get through.
    if (channels == 0) return WavStatus::BadChannels;
    if (!SupportedBits(bits)) return WavStatus::UnsupportedBits;
    if (rate == 0 || rate > static_cast<std::uint32_t>(INT_MAX)) return WavStatus::BadRate;
    // The fields are set only after every check has passed.
    info->formatTag = tag;
    info->channels = channels;
    info->rate = static_cast<int>(rate);
    info->bits = bits;
    return WavStatus::Ok;
}

// The chunk walk.  Ok fills every field of *info.
WavStatus WalkHeader(ByteSource& src, WavInfo* info) {
    const std::uint64_t fileSize = src.Size();
    std::uint8_t head[12];
    // ReadAt rather than ReadExact, so that a file shorter than 12 bytes is reported as NotWave
    // and only a failing medium as ReadError.
    if (src.ReadAt(0, head, sizeof head) < 0) return WavStatus::ReadError;
    // The size test must come first: in a shorter file part of head was never filled.
    if (fileSize < 12 || !SameId(head, "RIFF") || !SameId(head + 8, "WAVE"))
        return WavStatus::NotWave;
    // Collected in a local, so *info stays as it was unless the walk ends with Ok.
    WavInfo found;
    found.riffSize = LoadU32LE(head + 4);
    bool haveFormat = false;
    std::uint64_t pos = 12;
    // Each pass advances by at least the 8 header bytes, so chunks of size 0 cannot stall the
    // walk. Positions are 64-bit, so adding a 32-bit size does not wrap. Fewer than 8 trailing
    // bytes are ignored.
    while (pos + 8 <= fileSize) {
        std::uint8_t chunk[8];
        if (!src.ReadExact(pos, chunk, sizeof chunk)) return WavStatus::ReadError;
        std::uint32_t size = LoadU32LE(chunk + 4);
        std::uint64_t body = pos + 8;
        if (SameId(chunk, "data")) {
            // The format has to come before the data, because the frame size is needed below.
            if (!haveFormat) return WavStatus::NoFormatChunk;
            std::uint64_t available = fileSize - body;
            // The declared size may run past the end of the file. With 16-bit stereo, a size of
            // 1000 and 403 bytes available, the frame is 4 bytes, 100 frames count, dataBytes is
            // 400 and dataCut is true.
            std::uint64_t bytes = std::min<std::uint64_t>(size, available);
            std::uint64_t frame = static_cast<std::uint64_t>(found.channels) * (found.bits / 8);
            std::uint64_t frames = bytes / frame;
            // Possible with 8-bit mono, where a 32-bit byte count can exceed the range of int.
            if (frames > static_cast<std::uint64_t>(INT_MAX)) return WavStatus::TooLong;
            found.dataSize = size;
            found.dataBytes = static_cast<std::uint32_t>(frames * frame);
            found.dataOffset = body;
            found.dataCut = size > available;
            found.samplesPerChannel = static_cast<int>(frames);
            *info = found;
            return WavStatus::Ok;
        }
        // Only the first format chunk counts; a later one is skipped like an unknown chunk.
        if (SameId(chunk, "fmt ") && !haveFormat) {
            std::uint8_t fmt[40];
            std::uint32_t want = std::min<std::uint32_t>(size, sizeof fmt);
            // Only the first 40 bytes matter, so a longer chunk is accepted and the rest of it is
            // stepped over.
            if (size < 16 || body + want > fileSize) return WavStatus::NoFormatChunk;
            if (!src.ReadExact(body, fmt, want)) return WavStatus::ReadError;
            WavStatus s = ParseFormat(fmt, want, &found);
            if (s != WavStatus::Ok) return s;
            haveFormat = true;
        }
        // Chunks are word aligned: an odd size is followed by a pad byte.
        pos = body + size + (size & 1u);
    }
    // The walk reached the end without a data chunk; the status tells whether a format had been
    // found.
    return haveFormat ? WavStatus::NoDataChunk : WavStatus::NoFormatChunk;
}

// Sample i of a frame as a double, for each container width.
template <int Bytes> double SampleAt(const std::uint8_t* p) {
    if constexpr (Bytes == 1) {
        // 8-bit samples are stored unsigned with 128 as silence: 0 gives -128 and 255 gives 127.
        return static_cast<double>(static_cast<int>(p[0]) - 128);
    } else if constexpr (Bytes == 2) {
        // The cast to a signed 16-bit type supplies the sign: 0xFFFF gives -1.
        return static_cast<double>(static_cast<std::int16_t>(LoadU16LE(p)));
    } else if constexpr (Bytes == 3) {
        std::uint32_t u = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
        // Shifting left puts the 24-bit sign in bit 31, and the signed shift back copies it down:
        // 0xFFFFFF becomes 0xFFFFFF00 and then -1.
        return static_cast<double>(static_cast<std::int32_t>(u << 8) >> 8);
    } else {
        return static_cast<double>(static_cast<std::int32_t>(LoadU32LE(p)));
    }
}

template <int Bytes>
void DecodeFrames(const std::uint8_t* p, std::size_t stride, int frames, double* left,
                  double* right) {
    // The stride is the file's whole frame, so channels after the second are stepped over. A null
    // right decodes the first channel only.
    if (right) {
        for (int i = 0; i < frames; ++i, p += stride) {
            left[i] = SampleAt<Bytes>(p);
            right[i] = SampleAt<Bytes>(p + Bytes);
        }
    } else {
        for (int i = 0; i < frames; ++i, p += stride)
            left[i] = SampleAt<Bytes>(p);
    }
}

WavStatus ReadSamples(ByteSource& src, double* left, double* right, int capacity, int* samplesRead,
                      WavInfo* infoOut) {
    if (samplesRead) *samplesRead = 0;
    WavInfo info;
    WavStatus s = WalkHeader(src, &info);
    if (s != WavStatus::Ok) return s;
    // Handed out before any sample is read, so the caller has the header even if reading fails
    // later.
    if (infoOut) *infoOut = info;
    // For a mono file the caller's right array is left untouched.
    if (info.channels < 2) right = nullptr;
    const int bytes = info.bits / 8;
    const std::size_t frame = static_cast<std::size_t>(info.channels) * bytes;
    // A negative capacity counts as 0.
    int total = std::min(info.samplesPerChannel, std::max(capacity, 0));
    // Without a left array only the header is read, and the result is still Ok.
    if (!left) total = 0;
    // Whole frames per read, at least one (frames of many channels are large).
    const int blockFrames = static_cast<int>(std::max<std::size_t>(1, 65536 / frame));
    // 16-bit stereo gives 65536 / 4 = 16384 frames a block. A frame can reach 65535 x 4 bytes,
    // more than 65536, and then the block is one frame.
    std::vector<std::uint8_t> buf(blockFrames * frame);
    int done = 0;
    while (done < total) {
        int n = std::min(blockFrames, total - done);
        // Computed in 64 bits, since data offsets can exceed the range of int.
        std::uint64_t at = info.dataOffset + static_cast<std::uint64_t>(done) * frame;
        long long got = src.ReadAt(at, buf.data(), n * frame);
        if (got < 0) {
            // The samples decoded before the failure stay in the arrays and are counted.
            if (samplesRead) *samplesRead = done;
            return WavStatus::ReadError;
        }
        // A file that shrank since the walk ends with its last whole frame.
        n = std::min<int>(n, static_cast<int>(static_cast<std::size_t>(got) / frame));
        double* r = right ? right + done : nullptr;
        switch (bytes) {
        case 1:
            DecodeFrames<1>(buf.data(), frame, n, left + done, r);
            break;
        case 2:
            DecodeFrames<2>(buf.data(), frame, n, left + done, r);
            break;
        case 3:
            DecodeFrames<3>(buf.data(), frame, n, left + done, r);
            break;
        // SupportedBits admits only 8, 16, 24 and 32, so this is the 4-byte case.
        default:
            DecodeFrames<4>(buf.data(), frame, n, left + done, r);
            break;
        }
        done += n;
        // Not even one whole frame came back, so further passes would make no progress. The result
        // is Ok with a smaller count; callers must go by *samplesRead.
        if (n == 0) break;
    }
    if (samplesRead) *samplesRead = done;
    return WavStatus::Ok;
}

// v truncated toward zero and clipped to [lo, hi], NaN giving lo: the
// program's saturating conversion (DoubleToInt32) narrowed to the sample
// range, done in double so that it costs two compares.
inline std::int32_t ClipSample(double v, double lo, double hi) {
    // The form of the comparison matters: it is false for NaN, which therefore becomes lo. Once
    // clipped, the value fits the cast. In 16 bits 40000 gives 32767, and -1.9 gives -1.
    v = v >= lo ? v : lo;
    v = v <= hi ? v : hi;
    return static_cast<std::int32_t>(v);
}

// The inverse of SampleAt. v must already be clipped to the width, because the higher bits are
// dropped.
template <int Bytes> void PutSample(std::uint8_t* p, std::int32_t v) {
    if constexpr (Bytes == 1) {
        p[0] = static_cast<std::uint8_t>(v + 128);
    } else if constexpr (Bytes == 2) {
        StoreU16LE(p, static_cast<std::uint32_t>(v));
    } else if constexpr (Bytes == 3) {
        std::uint32_t u = static_cast<std::uint32_t>(v);
        p[0] = static_cast<std::uint8_t>(u);
        p[1] = static_cast<std::uint8_t>(u >> 8);
        p[2] = static_cast<std::uint8_t>(u >> 16);
    } else {
        StoreU32LE(p, static_cast<std::uint32_t>(v));
    }
}

template <int Bytes>
void EncodeFrames(std::uint8_t* p, int frames, const double* left, const double* right) {
    // Two bytes give hi = 32767 and lo = -32768. The 64-bit shift leaves room for the 4-byte case,
    // and a double holds both of its limits exactly.
    constexpr double hi = static_cast<double>((1ull << (8 * Bytes - 1)) - 1);
    constexpr double lo = -hi - 1;
    if (right) {
        for (int i = 0; i < frames; ++i, p += 2 * Bytes) {
            PutSample<Bytes>(p, ClipSample(left[i], lo, hi));
            PutSample<Bytes>(p + Bytes, ClipSample(right[i], lo, hi));
        }
    } else {
        for (int i = 0; i < frames; ++i, p += Bytes)
            PutSample<Bytes>(p, ClipSample(left[i], lo, hi));
    }
}

WavStatus CheckWriteParameters(int rate, int bits, int channels, const double* left,
                               const double* right, int samples) {
    if (rate <= 0 || !SupportedBits(bits) || channels < 1 || samples < 0)
        return WavStatus::BadParameters;
    // Null arrays are accepted for an empty signal, and right is needed only from two channels on.
    if (samples > 0 && (!left || (channels >= 2 && !right))) return WavStatus::BadParameters;
    // In 64 bits, because INT_MAX stereo frames of 4 bytes are far beyond 32.
    std::uint64_t data = static_cast<std::uint64_t>(samples) * (channels >= 2 ? 2 : 1) * (bits / 8);
    // The RIFF size counts 36 header bytes, the data and a possible pad byte, and must fit in 32
    // bits. The largest data size let through is 4294967258.
    if (data + 1 > 0xFFFFFFFFull - (kHeaderBytes - 8)) return WavStatus::TooLarge;
    return WavStatus::Ok;
}

// Header and samples; the parameters are checked already.
void Encode(ByteSink& sink, int rate, int bits, int channels, const double* left,
            const double* right, int samples) {
    // More than two channels are written as a stereo file, since there are only two arrays.
    const int out = channels >= 2 ? 2 : 1;
    const int bytes = bits / 8;
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * out * bytes;
    // An odd data chunk is followed by a pad byte, which the RIFF size counts.
    const std::uint32_t pad = data & 1u;
    std::uint8_t h[kHeaderBytes];
    std::memcpy(h, "RIFF", 4);
    // Three 8-bit mono samples give data 3 and pad 1, so 40 is stored here and the file has 48
    // bytes.
    StoreU32LE(h + 4, kHeaderBytes - 8 + data + pad);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    StoreU32LE(h + 16, 16);
    StoreU16LE(h + 20, kTagPcm);
    StoreU16LE(h + 22, out);
    StoreU32LE(h + 24, static_cast<std::uint32_t>(rate));
    StoreU32LE(h + 28, static_cast<std::uint32_t>(rate) * out * bytes);
    StoreU16LE(h + 32, out * bytes);
    StoreU16LE(h + 34, bits);
    std::memcpy(h + 36, "data", 4);
    StoreU32LE(h + 40, data);
    sink.Write(h, sizeof h);

    // A right array passed along with one channel is ignored; otherwise EncodeFrames would write
    // stereo frames.
    if (out == 1) right = nullptr;
    constexpr int kBlock = 4096;
    // Sized for the largest case: 4096 frames of two 4-byte samples.
    std::uint8_t buf[kBlock * 2 * 4];
    for (int done = 0; done < samples; done += kBlock) {
        int n = std::min(kBlock, samples - done);
        const double* r = right ? right + done : nullptr;
        switch (bytes) {
        case 1:
            EncodeFrames<1>(buf, n, left + done, r);
            break;
        case 2:
            EncodeFrames<2>(buf, n, left + done, r);
            break;
        case 3:
            EncodeFrames<3>(buf, n, left + done, r);
            break;
        default:
            EncodeFrames<4>(buf, n, left + done, r);
            break;
        }
        sink.Write(buf, static_cast<std::size_t>(n) * out * bytes);
    }
    // The pad byte is not part of the data size in the header, only of the RIFF size.
    if (pad) {
        const std::uint8_t zero = 0;
        sink.Write(&zero, 1);
    }
}

} // namespace

const char* WavStatusText(WavStatus status) {
    // Indexed by the status value, so the order must follow the enum; the blank second entry holds
    // the place of value 1.
    static const char* const kTexts[] = {
        "",                                                  // Ok
        "",                                                  // (unused)
        "cannot be opened",                                  // CannotOpen
        "is not a RIFF WAVE file",                           // NotWave
        "has no valid format chunk",                         // NoFormatChunk
        "is not in PCM format",                              // UnsupportedFormat
        "has a sample size other than 8, 16, 24 or 32 bits", // UnsupportedBits
        "has no channels",                                   // BadChannels
        "has an invalid sampling rate",                      // BadRate
        "has no data chunk",                                 // NoDataChunk
        "has too many samples",                              // TooLong
        "could not be read",                                 // ReadError
        "has no file name",                                  // EmptyPath
        "cannot be written",                                 // CannotWrite
        "cannot be written in this format",                  // BadParameters
        "is too large for a WAVE file",                      // TooLarge
    };
    // Stops the build when the table and the last status value no longer match in number.
    static_assert(std::size(kTexts) == static_cast<std::size_t>(WavStatus::TooLarge) + 1);
    return detail::StatusText(kTexts, status);
}

WavStatus ReadWaveHeader(const char* path, WavInfo* info) {
    return detail::ReadFileWith(path, WavStatus::CannotOpen,
                                [&](ByteSource& src) { return WalkHeader(src, info); });
}

WavStatus ReadWaveHeader(std::span<const std::uint8_t> bytes, WavInfo* info) {
    return detail::ReadBytesWith(bytes, [&](ByteSource& src) { return WalkHeader(src, info); });
}

WavStatus ReadWaveSamples(const char* path, double* left, double* right, int capacity,
                          int* samplesRead, WavInfo* info) {
    // ReadSamples does not run when the file cannot be opened, so the count is cleared here.
    if (samplesRead) *samplesRead = 0;
    return detail::ReadFileWith(path, WavStatus::CannotOpen, [&](ByteSource& src) {
        return ReadSamples(src, left, right, capacity, samplesRead, info);
    });
}

WavStatus ReadWaveSamples(std::span<const std::uint8_t> bytes, double* left, double* right,
                          int capacity, int* samplesRead, WavInfo* info) {
    return detail::ReadBytesWith(bytes, [&](ByteSource& src) {
        return ReadSamples(src, left, right, capacity, samplesRead, info);
    });
}

WavStatus WriteWave(const char* path, int rate, int bits, int channels, const double* left,
                    const double* right, int samplesPerChannel) {
    if (!path || !*path) return WavStatus::EmptyPath;
    // Checked before the file is opened, so bad parameters create no temporary file and leave the
    // target alone.
    WavStatus s = CheckWriteParameters(rate, bits, channels, left, right, samplesPerChannel);
    if (s != WavStatus::Ok) return s;
    bool written = detail::WriteFileWith(path, [&](ByteSink& sink) {
        Encode(sink, rate, bits, channels, left, right, samplesPerChannel);
    });
    return written ? WavStatus::Ok : WavStatus::CannotWrite;
}

WavStatus EncodeWave(std::vector<std::uint8_t>* out, int rate, int bits, int channels,
                     const double* left, const double* right, int samplesPerChannel) {
    if (!out) return WavStatus::BadParameters;
    WavStatus s = CheckWriteParameters(rate, bits, channels, left, right, samplesPerChannel);
    if (s != WavStatus::Ok) return s;
    // Reserving up front saves regrowing the vector as Encode delivers its blocks.
    out->reserve(out->size() + kHeaderBytes +
                 static_cast<std::size_t>(samplesPerChannel) * (channels >= 2 ? 2 : 1) *
                     (bits / 8));
    // Appends, so bytes already in *out stay in front of the new file image.
    detail::VectorSink sink(*out);
    Encode(sink, rate, bits, channels, left, right, samplesPerChannel);
    return WavStatus::Ok;
}

} // namespace sigformats
