// RIFF/WAVE PCM files: the reader of WAVIN and the engine, the writer of
// WAVOUT.
//
// Reading never trusts the header.  The chunk walk starts after "RIFF",
// size, "WAVE", takes the first "fmt " chunk, skips every other chunk by its
// size plus the pad byte of an odd size, and ends at the end of the file
// (the RIFF size is reported but not believed).  Accepted: format tag 1
// (PCM) or 0xFFFE (extensible) with the PCM sub-format, 1 to 65535
// channels, 8, 16, 24 or 32 bits per sample, a rate from 1 Hz to
// 2147483647 Hz.  A data chunk that claims more bytes than the file holds is
// cut to what is there, and to whole frames.  Of a file with more than two
// channels, channels 0 and 1 of every frame are read as left and right.
//
// Sample values are the integers of the file as doubles, unscaled: 8-bit
// files give the byte value minus 128 (-128 .. 127), 16-bit files -32768 ..
// 32767, 24-bit files -8388608 .. 8388607, 32-bit files the signed 32-bit
// value.
//
// Writing derives the whole 44-byte header from what it writes: format tag
// 1, the channel count written (1, or 2 for left and right), the rate, the
// bits, block align, byte rate, data size and RIFF size (an odd data size
// is followed by the RIFF pad byte, which the RIFF size counts).  It writes a
// temporary file beside the target and renames it over the target, so a
// failed write leaves the old file as it was.
//
// All functions are plain: they show no message and keep no state.  The
// results are WavStatus codes; WavStatusText gives the reason in words for
// the caller's message.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace sigformats {

enum class WavStatus : int {
    Ok = 0,
    CannotOpen = 2,        // no file at the path, or it cannot be opened for reading
    NotWave = 3,           // no "RIFF" ... "WAVE" at the start
    NoFormatChunk = 4,     // no usable "fmt " chunk before the data
    UnsupportedFormat = 5, // format tag other than PCM (also extensible non-PCM)
    UnsupportedBits = 6,   // bits per sample other than 8, 16, 24 or 32
    BadChannels = 7,       // channel count 0
    BadRate = 8,           // sampling rate 0 or above 2147483647
    NoDataChunk = 9,       // the file ends before a "data" chunk
    TooLong = 10,          // more than 2147483647 samples per channel
    ReadError = 11,        // the medium failed while reading
    EmptyPath = 12,        // writer: no output file name
    CannotWrite = 13,      // writer: the file cannot be created or replaced
    BadParameters = 14,    // writer: bits, channels, rate or count out of range
    TooLarge = 15,         // writer: the data would not fit the 32-bit sizes
};

// The reason of a status in a few words ("is not a RIFF WAVE file", ...),
// without the file name; "" for Ok.
const char* WavStatusText(WavStatus status);

// What the header walk found.
struct WavInfo {
    int rate = 0;                 // sampling rate in Hz
    int bits = 0;                 // bits per sample: 8, 16, 24 or 32
    int channels = 0;             // channel count of the file (1 .. 65535)
    int samplesPerChannel = 0;    // whole frames in the data, after any cut
    std::uint32_t riffSize = 0;   // RIFF size field as stored
    std::uint32_t dataSize = 0;   // data chunk size field as stored
    std::uint32_t dataBytes = 0;  // data bytes actually read: whole frames within the file
    std::uint64_t dataOffset = 0; // file offset of the first sample byte
    std::uint16_t formatTag = 0;  // 1 (PCM) or 0xFFFE (extensible)
    bool dataCut = false;         // the data chunk claimed more than the file holds
};

// Header of the file at path.  Ok fills *info; any other status leaves
// *info as it was.
WavStatus ReadWaveHeader(const char* path, WavInfo* info);
// The same walk over a file image in memory.
WavStatus ReadWaveHeader(std::span<const std::uint8_t> bytes, WavInfo* info);

// Reads the samples of the file at path.  left receives channel 0, right
// channel 1 (nothing when the file is mono or right is null); each array
// must hold capacity values, and at most capacity samples per channel are
// read, the first ones of the file.  Positions not reached keep what they
// held.  *samplesRead (may be null) gets the samples per channel stored.
// The header is walked again, so a file that changed since ReadWaveHeader
// is still read within its own validated sizes; *info (may be null) gets
// what this walk found.
WavStatus ReadWaveSamples(const char* path, double* left, double* right, int capacity,
                          int* samplesRead = nullptr, WavInfo* info = nullptr);
WavStatus ReadWaveSamples(std::span<const std::uint8_t> bytes, double* left, double* right,
                          int capacity, int* samplesRead = nullptr, WavInfo* info = nullptr);

// Writes samplesPerChannel samples per channel to path.  channels 1 writes
// left only; 2 or more writes left and right interleaved as a two-channel
// file.  rate in Hz (1 .. 2147483647), bits 8, 16, 24 or 32.  Each value is
// clipped to the range of a signed integer of that many bits, -2^(bits-1) ..
// 2^(bits-1) - 1, and truncated toward zero (NaN counts as the lowest
// value); 8-bit samples are stored as value + 128.  Results: Ok, EmptyPath
// (nothing written), BadParameters, TooLarge, CannotWrite (the old file, if
// any, is untouched).
WavStatus WriteWave(const char* path, int rate, int bits, int channels, const double* left,
                    const double* right, int samplesPerChannel);
// The same file image appended to *out (nothing appended unless Ok).
WavStatus EncodeWave(std::vector<std::uint8_t>* out, int rate, int bits, int channels,
                     const double* left, const double* right, int samplesPerChannel);

} // namespace sigformats
