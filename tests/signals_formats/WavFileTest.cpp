// The WAV reader and writer, byte for byte, against files assembled here
// chunk by chunk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "signals/formats/WavFile.h"
#include "tests/signals_formats/FormatTestSupport.h"

using namespace sigformats;
using namespace formattest;

namespace {

// Marks slots that must stay untouched, to be checked with std::isnan. One writer row also uses it
// as a sample value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The size field holds the body length without the pad byte: a body of 3 bytes gives size 3 and
// takes 12 bytes in the file. Passing pad as false leaves an odd chunk unpadded, so that the next
// chunk starts one byte earlier than a reader expects.
Bytes Chunk(const char* id, const Bytes& body, bool pad = true) {
    Bytes c = Str(id) + Le32(static_cast<std::uint32_t>(body.size())) + body;
    if (pad && body.size() % 2) c.push_back(0);
    return c;
}

// A fmt chunk body; block align and byte rate follow the other fields.
Bytes FmtBody(int tag, int channels, int rate, int bits) {
    // 16-bit stereo gives 2 * (16 / 8) = 4 bytes a frame. The division is on integers, so 12 bits
    // counts as one byte and 4 bits as none; those bodies serve only the rows that expect a
    // refusal.
    int align = channels * (bits / 8);
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(rate * align) + Le16(align) + Le16(bits);
}

// The RIFF size counts the form name and the chunks but not the 8 bytes of id and size before
// them. Bytes that a test appends to the result lie beyond that declared size, which is how the
// rows with cut or oversized chunks are built.
Bytes Riff(const Bytes& chunks, const char* form = "WAVE") {
    return Str("RIFF") + Le32(static_cast<std::uint32_t>(4 + chunks.size())) + Str(form) + chunks;
}

// Negative values wrap through the unsigned cast and Le16 keeps the low half, so -9 becomes f7 ff.
// For several channels the values are given frame by frame.
Bytes Samples16(std::initializer_list<int> values) {
    Bytes b;
    for (int v : values)
        b = b + Le16(static_cast<std::uint32_t>(v));
    return b;
}

// The extensible fmt body: the PCM fields, cbSize 22, valid bits, channel
// mask and the sub-format GUID whose first two bytes are the format code.
Bytes ExtensibleBody(int channels, int rate, int bits, int subFormat) {
    // The 22 announced after the 16 PCM bytes covers the valid bits (2), the mask (4) and the GUID
    // (16), so the body is 40 bytes long. The valid bits are set equal to the container bits.
    return FmtBody(0xFFFE, channels, rate, bits) + Le16(22) + Le16(bits) + Le32(3) +
           Le16(subFormat) + Hex("0000 0000 1000 8000 00aa 0038 9b71");
}

// Goes through the overload that takes bytes in memory, so header tests need no file on disk.
WavStatus Header(const Bytes& file, WavInfo* info) {
    return ReadWaveHeader(std::span<const std::uint8_t>(file), info);
}

} // namespace

// ---- writer ---------------------------------------------------------------

TEST(WavWriter, WritesExactHeaderAndClippedSamples) {
    // Shared by the stereo row and the four-channel row, since a request for four channels must
    // come out as the same two-channel file. The last sample, 32768, is clipped to ff7f, which is
    // 32767.
    const Bytes stereo = Hex("52494646 2c000000 57415645 666d7420 10000000 0100 0200 80bb0000 "
                             "00ee0200 0400 1000 64617461 08000000 0100 0300 feff ff7f");
    // The expected bytes fix the order of the conversion. At 8 bits -1.9 is first truncated to -1
    // and then raised by 128 to 7f; truncating after the addition would give 7e. In odd-sized data
    // the data size leaves out the pad byte and the RIFF size includes it: nine data bytes give 09
    // and 36 + 9 + 1 = 46, or 2e.
    struct Row {
        const char* name;
        int rate, bits, channels;
        std::vector<double> left, right;
        Bytes expect;
    } rows[] = {
        {"16-bit mono clips and truncates toward zero",
         22050,
         16,
         1,
         {40000.7, -40000.2, 1.9, -1.9},
         {},
         Hex("52494646 2c000000 57415645 666d7420 10000000 0100 0100 22560000 44ac0000 0200 "
             "1000 64617461 08000000 ff7f 0080 0100 ffff")},
        {"8-bit mono stores value + 128",
         8000,
         8,
         1,
         {40000.7, -40000.2, 1.9, -1.9},
         {},
         Hex("52494646 28000000 57415645 666d7420 10000000 0100 0100 401f0000 401f0000 0100 "
             "0800 64617461 04000000 ff 00 81 7f")},
        {"16-bit stereo interleaves left first", 48000, 16, 2, {1, -2}, {3, 32768}, stereo},
        {"more than two channels write the two given ones",
         48000,
         16,
         4,
         {1, -2},
         {3, 32768},
         stereo},
        {"24-bit mono, odd data size padded",
         44100,
         24,
         1,
         {-8388609, 1193046, -1},
         {},
         Hex("52494646 2e000000 57415645 666d7420 10000000 0100 0100 44ac0000 cc040200 0300 "
             "1800 64617461 09000000 000080 563412 ffffff 00")},
        {"32-bit mono saturates, NaN is the lowest value",
         8000,
         32,
         1,
         {3e9, -3e9, kNaN, -2.5},
         {},
         Hex("52494646 34000000 57415645 666d7420 10000000 0100 0100 401f0000 007d0000 0400 "
             "2000 64617461 10000000 ffffff7f 00000080 00000080 feffffff")},
        {"8-bit mono of three samples gets a pad byte",
         8000,
         8,
         1,
         {0, 127, -128},
         {},
         Hex("52494646 28000000 57415645 666d7420 10000000 0100 0100 401f0000 401f0000 0100 "
             "0800 64617461 03000000 80 ff 00 00")},
        {"no samples",
         22050,
         16,
         2,
         {},
         {},
         Hex("52494646 24000000 57415645 666d7420 10000000 0100 0200 22560000 88580100 0400 "
             "1000 64617461 00000000")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bytes got;
        // An empty right list is passed as a null pointer. In the row without samples this goes
        // with two channels and is accepted, whereas two channels with samples and no right array
        // are refused in the next test.
        ASSERT_EQ(EncodeWave(&got, r.rate, r.bits, r.channels, r.left.data(),
                             r.right.empty() ? nullptr : r.right.data(),
                             static_cast<int>(r.left.size())),
                  WavStatus::Ok);
        EXPECT_EQ(got, r.expect);
    }
}

TEST(WavWriter, RefusesWhatItCannotDescribe) {
    // Only two values exist here, while the last row claims 600 million samples. The size must
    // therefore be refused before a sample is read.
    double v[2] = {0, 0};
    // The size limit comes from the 32-bit fields of the header: 600000000 samples * 2 channels *
    // 4 bytes is 4.8 billion, above the largest value they hold, 4294967295.
    struct Row {
        int rate, bits, channels, n;
        const double* right;
        WavStatus expect;
    } rows[] = {
        {22050, 12, 1, 2, nullptr, WavStatus::BadParameters},
        {22050, 0, 1, 2, nullptr, WavStatus::BadParameters},
        {22050, 16, 0, 2, nullptr, WavStatus::BadParameters},
        {0, 16, 1, 2, nullptr, WavStatus::BadParameters},
        {22050, 16, 1, -1, nullptr, WavStatus::BadParameters},
        {22050, 16, 2, 2, nullptr, WavStatus::BadParameters}, // stereo without a right array
        {22050, 32, 2, 600000000, v, WavStatus::TooLarge},    // 4.8 GB of data
    };
    for (const Row& r : rows) {
        Bytes got;
        EXPECT_EQ(EncodeWave(&got, r.rate, r.bits, r.channels, v, r.right, r.n), r.expect)
            << r.bits << " bits, " << r.channels << " channels, " << r.n << " samples";
        // A refusal must not leave a partial header in the output.
        EXPECT_TRUE(got.empty());
    }
}

TEST(WavWriter, FileOfThousandStereoFramesHasExactSizes) {
    TempFolder dir;
    std::vector<double> left(1000, 100.0), right(1000, -100.0);
    const std::string path = dir.Path("out.wav");
    ASSERT_EQ(WriteWave(path.c_str(), 22050, 16, 2, left.data(), right.data(), 1000),
              WavStatus::Ok);
    Bytes file = ReadFile(path);
    // 44 header bytes plus 1000 frames of 4 bytes.
    ASSERT_EQ(file.size(), 4044u);
    // Offset 4 holds the RIFF size, the file length less 8; offset 40 holds the data size alone.
    EXPECT_EQ(Bytes(file.begin() + 4, file.begin() + 8), Le32(4036));
    EXPECT_EQ(Bytes(file.begin() + 40, file.begin() + 44), Le32(4000));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.wav"}); // no temporary file left
}

TEST(WavWriter, FailedWriteLeavesTheOldFile) {
    TempFolder dir;
    double v[1] = {1};
    EXPECT_EQ(WriteWave("", 22050, 16, 1, v, nullptr, 1), WavStatus::EmptyPath);
    EXPECT_EQ(WriteWave(dir.Path("no/such/folder.wav").c_str(), 22050, 16, 1, v, nullptr, 1),
              WavStatus::CannotWrite);

    // Bad parameters write nothing over an existing file.
    const std::string old = dir.Path("old.wav");
    ASSERT_TRUE(WriteFile(old, Str("old contents")));
    // The parameters have to be checked before the target is touched, since 13 bits must leave the
    // old contents in place.
    EXPECT_EQ(WriteWave(old.c_str(), 22050, 13, 1, v, nullptr, 1), WavStatus::BadParameters);
    EXPECT_EQ(ReadFile(old), Str("old contents"));

    // The rename fails over a folder: the folder stays and no temporary file
    // is left beside it.
    const std::string folder = dir.Path("taken.wav");
    // With a folder at the target name, the final rename cannot succeed even though the parent
    // folder is writable.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    EXPECT_EQ(WriteWave(folder.c_str(), 22050, 16, 1, v, nullptr, 1), WavStatus::CannotWrite);
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The names come sorted, so the two expected entries can be listed in a fixed order.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"old.wav", "taken.wav"}));

    // A successful write replaces the old file whole.
    ASSERT_EQ(WriteWave(old.c_str(), 8000, 8, 1, v, nullptr, 1), WavStatus::Ok);
    // 44 header bytes, one 8-bit sample and its pad byte. No length of the old text remains.
    EXPECT_EQ(ReadFile(old).size(), 46u);
}

// ---- reader ---------------------------------------------------------------

TEST(WavReader, CanonicalStereoFile) {
    // The left channel rises from -3000 and the right one falls from 0, so swapped or shifted
    // channels would show. Both stay within 16 bits.
    Bytes data;
    for (int i = 0; i < 1000; ++i)
        data = data + Samples16({i * 7 - 3000, -i * 5});
    Bytes file = Riff(Chunk("fmt ", FmtBody(1, 2, 44100, 16)) + Chunk("data", data));
    TempFolder dir;
    const std::string path = dir.Path("in.wav");
    ASSERT_TRUE(WriteFile(path, file));

    WavInfo info;
    ASSERT_EQ(ReadWaveHeader(path.c_str(), &info), WavStatus::Ok);
    EXPECT_EQ(info.rate, 44100);
    EXPECT_EQ(info.bits, 16);
    EXPECT_EQ(info.channels, 2);
    // Counts frames, not single values: 4000 bytes / 4 bytes a frame = 1000.
    EXPECT_EQ(info.samplesPerChannel, 1000);
    EXPECT_EQ(info.riffSize, 4036u);
    EXPECT_EQ(info.dataSize, 4000u);
    // 12 bytes of RIFF header, 24 of the fmt chunk with its own header, and 8 of the data chunk's
    // id and size.
    EXPECT_EQ(info.dataOffset, 44u);
    EXPECT_FALSE(info.dataCut);

    std::vector<double> left(1000, kNaN), right(1000, kNaN);
    int read = 0;
    ASSERT_EQ(ReadWaveSamples(path.c_str(), left.data(), right.data(), 1000, &read), WavStatus::Ok);
    EXPECT_EQ(read, 1000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(left[i], i * 7 - 3000) << i;
        ASSERT_EQ(right[i], -i * 5) << i;
    }
}

TEST(WavReader, ChunkLayoutsAndSampleCodings) {
    // The two ends of the 16-bit range show that samples are read as signed and low byte first.
    const Bytes two16 = Samples16({-32768, 32767});
    // The samples field is the number of whole frames. Nine bytes of 16-bit stereo hold 9 / 4 = 2
    // frames, and three 16-bit values hold one frame with the third value dropped. The two rows
    // whose declared size is larger than the data write the data header by hand, because Chunk
    // would store the true size.
    struct Row {
        const char* name;
        Bytes file;
        int channels, bits, samples;
        std::vector<double> left, right;
    } rows[] = {
        {"8-bit mono is the byte minus 128",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8)) + Chunk("data", Hex("00 80 ff"))),
         1,
         8,
         3,
         {-128, 0, 127},
         {}},
        {"fmt of 18 bytes",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16) + Le16(0)) + Chunk("data", two16)),
         1,
         16,
         2,
         {-32768, 32767},
         {}},
        {"odd fmt of 17 bytes with its pad byte",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16) + Hex("00")) + Chunk("data", two16)),
         1,
         16,
         2,
         {-32768, 32767},
         {}},
        {"odd LIST chunk with its pad byte before the data",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 16)) +
              Chunk("LIST", Str("INFOISFT") + Le32(3) + Str("abc")) + Chunk("data", two16)),
         1,
         16,
         2,
         {-32768, 32767},
         {}},
        {"chunks before fmt and a second fmt ignored",
         Riff(Chunk("JUNK", Repeat(0, 5)) + Chunk("fmt ", FmtBody(1, 1, 8000, 16)) +
              Chunk("fmt ", FmtBody(3, 1, 8000, 32)) + Chunk("data", two16)),
         1,
         16,
         2,
         {-32768, 32767},
         {}},
        {"24-bit is signed, three bytes",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 24)) + Chunk("data", Hex("000080 ffff7f 010000"))),
         1,
         24,
         3,
         {-8388608, 8388607, 1},
         {}},
        {"32-bit is signed, four bytes",
         Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 32)) +
              Chunk("data", Hex("00000080 ffffff7f feffffff 01000000"))),
         2,
         32,
         2,
         {-2147483648.0, -2},
         {2147483647, 1}},
        {"four channels give channels 0 and 1",
         Riff(Chunk("fmt ", FmtBody(1, 4, 8000, 16)) +
              Chunk("data", Samples16({1, 2, 3, 4, 5, 6, 7, 8}))),
         4,
         16,
         2,
         {1, 5},
         {2, 6}},
        {"extensible PCM",
         Riff(Chunk("fmt ", ExtensibleBody(2, 8000, 16, 1)) + Chunk("data", Samples16({9, -9}))),
         2,
         16,
         1,
         {9},
         {-9}},
        {"data past the end is cut to the whole frames there",
         Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 16))) + Str("data") + Le32(4000) +
             Samples16({1, 2, 3, 4}) + Hex("05"),
         2,
         16,
         2,
         {1, 3},
         {2, 4}},
        {"streaming size 0xFFFFFFFF",
         Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8))) + Str("data") + Le32(0xFFFFFFFF) + Hex("81"),
         1,
         8,
         1,
         {1},
         {}},
        {"a data chunk with a frame cut short drops it",
         Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 16)) + Chunk("data", Samples16({1, 2, 3}))),
         2,
         16,
         1,
         {1},
         {2}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WavInfo info;
        ASSERT_EQ(Header(r.file, &info), WavStatus::Ok);
        EXPECT_EQ(info.channels, r.channels);
        EXPECT_EQ(info.bits, r.bits);
        // The rate is the same in the rows' first fmt chunks, so it needs no field in Row.
        EXPECT_EQ(info.rate, 8000);
        EXPECT_EQ(info.samplesPerChannel, r.samples);

        // Eight slots are more than a row's frames, at most 3 here, so the slot right after the
        // last sample exists and can be checked below.
        std::vector<double> left(8, kNaN), right(8, kNaN);
        int read = -1;
        ASSERT_EQ(ReadWaveSamples(std::span<const std::uint8_t>(r.file), left.data(), right.data(),
                                  8, &read),
                  WavStatus::Ok);
        // Must stop the test on a mismatch, because the loop indexes the expected lists by the
        // row's frame count.
        ASSERT_EQ(read, r.samples);
        for (int i = 0; i < r.samples; ++i) {
            EXPECT_EQ(left[i], r.left[i]) << i;
            if (r.channels > 1)
                EXPECT_EQ(right[i], r.right[i]) << i;
            else
                EXPECT_TRUE(std::isnan(right[i])) << "mono leaves right untouched";
        }
        // The WAV reader leaves the slots between the last sample and the capacity alone, unlike
        // the text reader, which sets them to zero.
        EXPECT_TRUE(std::isnan(left[r.samples])) << "nothing past the samples";
    }
}

TEST(WavReader, DataCutIsReported) {
    // The header declares 4000 bytes but only 9 follow: two frames of 4 bytes and one stray byte.
    Bytes file = Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 16))) + Str("data") + Le32(4000) +
                 Samples16({1, 2, 3, 4}) + Hex("05");
    WavInfo info;
    ASSERT_EQ(Header(file, &info), WavStatus::Ok);
    EXPECT_TRUE(info.dataCut);
    // The size keeps the declared value, while dataBytes below is what can be used: 2 whole frames
    // * 4 bytes = 8.
    EXPECT_EQ(info.dataSize, 4000u);
    EXPECT_EQ(info.dataBytes, 8u);
}

TEST(WavReader, RefusesHeadersItCannotTrust) {
    // A sound data chunk and a sound fmt chunk, so that a row can spoil one thing and leave the
    // rest valid.
    const Bytes data = Chunk("data", Samples16({1, 2}));
    const Bytes fmt16 = Chunk("fmt ", FmtBody(1, 1, 8000, 16));
    // The rows also fix the order of the checks. ADPCM with 4 bits is reported as an unsupported
    // format, so the format code is judged before the bit depth. In the row without a pad byte the
    // reader skips four bytes instead of three and lands on "ata" followed by 04; the size it then
    // reads, 0x01000000, runs past the end, and no data chunk is found.
    struct Row {
        const char* name;
        Bytes file;
        WavStatus expect;
    } rows[] = {
        {"empty file", {}, WavStatus::NotWave},
        {"eleven bytes", Str("RIFF") + Le32(0) + Str("WAV"), WavStatus::NotWave},
        {"not RIFF", Str("RIFX") + Le32(36) + Str("WAVE") + fmt16 + data, WavStatus::NotWave},
        {"not WAVE", Riff(fmt16 + data, "AVI "), WavStatus::NotWave},
        {"data before fmt", Riff(data + fmt16), WavStatus::NoFormatChunk},
        {"no chunks at all", Riff({}), WavStatus::NoFormatChunk},
        {"fmt of 14 bytes",
         Riff(Chunk("fmt ", Le16(1) + Le16(1) + Le32(8000) + Le32(16000) + Le16(2)) + data),
         WavStatus::NoFormatChunk},
        {"file ends inside fmt", Riff({}) + Str("fmt ") + Le32(16) + Hex("0100 0100"),
         WavStatus::NoFormatChunk},
        {"extensible fmt too short",
         Riff(Chunk("fmt ", FmtBody(0xFFFE, 1, 8000, 16) + Le16(0)) + data),
         WavStatus::NoFormatChunk},
        {"IEEE float", Riff(Chunk("fmt ", FmtBody(3, 1, 8000, 32)) + data),
         WavStatus::UnsupportedFormat},
        {"ADPCM", Riff(Chunk("fmt ", FmtBody(2, 1, 8000, 4)) + data), WavStatus::UnsupportedFormat},
        {"MPEG layer 3", Riff(Chunk("fmt ", FmtBody(0x55, 1, 8000, 16)) + data),
         WavStatus::UnsupportedFormat},
        {"extensible float", Riff(Chunk("fmt ", ExtensibleBody(1, 8000, 32, 3)) + data),
         WavStatus::UnsupportedFormat},
        {"12 bits", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 12)) + data),
         WavStatus::UnsupportedBits},
        {"4 bits", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 4)) + data), WavStatus::UnsupportedBits},
        {"0 bits", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 0)) + data), WavStatus::UnsupportedBits},
        {"64 bits", Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 64)) + data),
         WavStatus::UnsupportedBits},
        {"0 channels", Riff(Chunk("fmt ", FmtBody(1, 0, 8000, 16)) + data), WavStatus::BadChannels},
        {"rate 0", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 16)) + data), WavStatus::BadRate},
        {"rate 2^31",
         Riff(Chunk("fmt ", Le16(1) + Le16(1) + Le32(0x80000000) + Le32(0) + Le16(2) + Le16(16)) +
              data),
         WavStatus::BadRate},
        {"no data chunk", Riff(fmt16 + Chunk("LIST", Repeat(0, 6))), WavStatus::NoDataChunk},
        {"chunk size past the end", Riff(fmt16) + Str("JUNK") + Le32(0xFFFFFFF0) + data,
         WavStatus::NoDataChunk},
        {"odd chunk without its pad byte hides the data",
         Riff(fmt16 + Chunk("LIST", Repeat(0, 3), false) + data), WavStatus::NoDataChunk},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // An exact-size heap copy, so that any read past the end shows under ASan.
        std::vector<std::uint8_t> file(r.file);
        WavInfo info;
        // A value that no header here holds, so any write to the structure by a refused call would
        // show.
        info.rate = -7;
        EXPECT_EQ(Header(file, &info), r.expect);
        EXPECT_EQ(info.rate, -7) << "a refused header writes nothing";
        double left[4] = {kNaN, kNaN, kNaN, kNaN};
        int read = -1;
        // The sample reader has to give the same status as the header reader, so both follow one
        // set of checks. One array can serve for both channels because nothing may be written to
        // it.
        EXPECT_EQ(ReadWaveSamples(std::span<const std::uint8_t>(file), left, left, 4, &read),
                  r.expect);
        // The count is set to 0 on refusal instead of staying at -1.
        EXPECT_EQ(read, 0);
        EXPECT_TRUE(std::isnan(left[0]));
        // Each status expected in the table must have a text of its own to show.
        EXPECT_STRNE(WavStatusText(r.expect), "");
    }
}

TEST(WavReader, MissingFileCannotBeOpened) {
    TempFolder dir;
    WavInfo info;
    EXPECT_EQ(ReadWaveHeader(dir.Path("missing.wav").c_str(), &info), WavStatus::CannotOpen);
    // An empty path is reported as a file that cannot be opened; EmptyPath is what the writer
    // returns.
    EXPECT_EQ(ReadWaveHeader("", &info), WavStatus::CannotOpen);
    double v[1] = {kNaN};
    EXPECT_EQ(ReadWaveSamples(dir.Path("missing.wav").c_str(), v, v, 1), WavStatus::CannotOpen);
    EXPECT_TRUE(std::isnan(v[0]));
}

TEST(WavReader, ReadsNoMoreThanTheCapacity) {
    Bytes data;
    // Frame i holds i on the left and -i on the right, so a stored value tells which frame and
    // channel it came from.
    for (int i = 0; i < 100; ++i)
        data = data + Samples16({i, -i});
    Bytes file = Riff(Chunk("fmt ", FmtBody(1, 2, 8000, 16)) + Chunk("data", data));
    // One slot more than the capacity of 10, as a guard in each channel.
    std::vector<double> left(11, kNaN), right(11, kNaN);
    int read = 0;
    ASSERT_EQ(
        ReadWaveSamples(std::span<const std::uint8_t>(file), left.data(), right.data(), 10, &read),
        WavStatus::Ok);
    EXPECT_EQ(read, 10);
    EXPECT_EQ(left[9], 9);
    EXPECT_EQ(right[9], -9);
    EXPECT_TRUE(std::isnan(left[10]));
    EXPECT_TRUE(std::isnan(right[10]));

    // A null right array reads the left channel only.
    std::vector<double> only(100, kNaN);
    ASSERT_EQ(
        ReadWaveSamples(std::span<const std::uint8_t>(file), only.data(), nullptr, 100, &read),
        WavStatus::Ok);
    EXPECT_EQ(read, 100);
    // The last frame's left value at index 99 shows that the right values were skipped and not
    // packed in between.
    EXPECT_EQ(only[99], 99);
}

TEST(WavReader, MoreFramesThanAnIntCanCountAreRefused) {
    // A sparse file: 8-bit mono data of 2^31 + 16 bytes.
    TempFolder dir;
    const std::string path = dir.Path("huge.wav");
    // The data size is written by hand because no such body exists in memory. 0x80000010 one-byte
    // frames are 17 more than 2147483647, the largest count a 32-bit int can hold.
    Bytes head = Riff(Chunk("fmt ", FmtBody(1, 1, 8000, 8))) + Str("data") + Le32(0x80000010);
    ASSERT_TRUE(WriteFile(path, head));
    // Lengthening the file makes the declared data really present, as zeros that take no disk
    // space where sparse files are supported. Without this the reader would cut the data to the
    // bytes there, and the frame count would be small.
    if (truncate(path.c_str(), static_cast<off_t>(head.size()) + 0x80000010LL) != 0)
        GTEST_SKIP() << "no sparse files here";
    WavInfo info;
    EXPECT_EQ(ReadWaveHeader(path.c_str(), &info), WavStatus::TooLong);
}

TEST(WavFile, RoundTripThroughWriterAndReader) {
    TempFolder dir;
    std::vector<double> left, right;
    for (int i = 0; i < 3000; ++i) {
        left.push_back(std::sin(i * 0.01) * 40000.0); // clips at 16 bits and below
        // The halves make the truncation visible on both sides of zero: -1500.5 becomes -1500 and
        // 1498.5 becomes 1498.
        right.push_back(i - 1500.5);
    }
    for (int bits : {8, 16, 24, 32}) {
        for (int channels : {1, 2}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, " << channels << " channels");
            // One name serves all eight combinations, so each write after the first also replaces
            // an earlier file.
            const std::string path = dir.Path("rt.wav");
            ASSERT_EQ(
                WriteWave(path.c_str(), 11025, bits, channels, left.data(), right.data(), 3000),
                WavStatus::Ok);
            WavInfo info;
            std::vector<double> l(3000), r(3000, 0.0);
            int read = 0;
            // The header fields come back from the same call as the samples, so no separate header
            // read is needed.
            ASSERT_EQ(ReadWaveSamples(path.c_str(), l.data(), r.data(), 3000, &read, &info),
                      WavStatus::Ok);
            EXPECT_EQ(info.rate, 11025);
            EXPECT_EQ(info.bits, bits);
            EXPECT_EQ(info.channels, channels);
            ASSERT_EQ(read, 3000);
            // The signed range for the depth: 16 bits gives 32767 and -32768, 8 bits gives 127 and
            // -128.
            const double hi = std::ldexp(1.0, bits - 1) - 1, lo = -hi - 1;
            for (int i = 0; i < 3000; ++i) {
                // The expected value repeats the writer's rule, truncation toward zero and then
                // clipping. At 16 bits 39999.9 becomes 32767. The comparison can be exact because
                // a double holds integers of up to 32 bits without loss.
                ASSERT_EQ(l[i], std::clamp(std::trunc(left[i]), lo, hi)) << i;
                if (channels == 2) {
                    ASSERT_EQ(r[i], std::clamp(std::trunc(right[i]), lo, hi)) << i;
                }
            }
        }
    }
}
