// The WAV writer of the audio devices: canonical header bytes, the pad
// byte of odd data, and a target that changes only by a complete commit.
#include "platform/audio/WavFile.h"

#include "AudioTestSupport.h"

namespace {

using audiotest::Bytes;
using audiotest::ReadFile;
using audiotest::ScratchDir;
using platform::audio::WavWriter;

// Each case runs Create, Append and Commit, then compares the file byte for byte. The derived
// fields follow from the inputs: two 16-bit channels make a 4-byte frame, and 48000 frames a
// second make 192000 bytes, stored low byte first as 00 EE 02 00. The RIFF size is 36 plus the
// data and its pad, so 8 bytes give 44 and 3 bytes give 40, while the data size itself stays 3.
TEST(WavWriter, WritesTheCanonicalHeaderForWhatWasAppended) {
    struct Case {
        const char* what;
        int channels, rate, bits;
        Bytes data;
        Bytes expected;
    };
    const Case cases[] = {
        {"stereo 16-bit at 48000 Hz: two frames",
         2,
         48000,
         16,
         {0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xFE, 0xFF},
         {'R', 'I', 'F',  'F',  44,   0,    0,    0,    'W',  'A',  'V',  'E',  'f',
          'm', 't', ' ',  16,   0,    0,    0,    1,    0,    2,    0,    0x80, 0xBB,
          0,   0,   0x00, 0xEE, 0x02, 0,    4,    0,    16,   0,    'd',  'a',  't',
          'a', 8,   0,    0,    0,    0x01, 0x00, 0xFF, 0xFF, 0x02, 0x00, 0xFE, 0xFF}},
        {"mono 8-bit at 8000 Hz: three samples and a pad byte",
         1,
         8000,
         8,
         {0x80, 0x00, 0xFF},
         {'R', 'I', 'F', 'F', 40,  0,   0,   0,   'W',  'A',  'V', 'E', 'f',  'm',  't',  ' ',
          16,  0,   0,   0,   1,   0,   1,   0,   0x40, 0x1F, 0,   0,   0x40, 0x1F, 0,    0,
          1,   0,   8,   0,   'd', 'a', 't', 'a', 3,    0,    0,   0,   0x80, 0x00, 0xFF, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        WavWriter w;
        std::string error;
        ASSERT_TRUE(w.Create(dir / "out.wav", 1, c.channels, c.rate, c.bits, &error)) << error;
        // In two parts, as blocks arrive.
        ASSERT_TRUE(w.Append(c.data.data(), 1, &error)) << error;
        // The first part was a single byte, which cuts a 16-bit sample in two, so the writer can't
        // count on whole frames. The pad must follow from the total of 3 bytes, not from the parts
        // of 1 and 2.
        ASSERT_TRUE(w.Append(c.data.data() + 1, c.data.size() - 1, &error)) << error;
        ASSERT_TRUE(w.Commit(&error)) << error;
        EXPECT_EQ(ReadFile(dir / "out.wav"), c.expected);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.wav"});
    }
}

// The old content has to survive while a new file is being built and after its writer is dropped;
// the same calls ending in Commit then replace it. The error pointer may be null in these calls.
TEST(WavWriter, TheTargetChangesOnlyWhenTheCommitSucceeds) {
    ScratchDir dir;
    const std::string target = dir / "take.wav";
    audiotest::WriteFile(target, {'o', 'l', 'd'});
    const std::uint8_t sample[4] = {1, 2, 3, 4};
    {
        WavWriter w;
        ASSERT_TRUE(w.Create(target, 1, 2, 48000, 16, nullptr));
        ASSERT_TRUE(w.Append(sample, 4, nullptr));
        EXPECT_EQ(dir.Names().size(), 2u); // the file being built lies beside the target
        EXPECT_EQ(ReadFile(target), (Bytes{'o', 'l', 'd'}));
    } // destroyed without a commit
    EXPECT_EQ(ReadFile(target), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"take.wav"});

    WavWriter w;
    ASSERT_TRUE(w.Create(target, 1, 2, 48000, 16, nullptr));
    ASSERT_TRUE(w.Append(sample, 4, nullptr));
    ASSERT_TRUE(w.Commit(nullptr));
    // 44 header bytes and 4 data bytes; an even count takes no pad.
    EXPECT_EQ(ReadFile(target).size(), 48u);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"take.wav"});
}

TEST(WavWriter, AFolderThatCannotTakeTheFileIsReported) {
    ScratchDir dir;
    WavWriter w;
    std::string error;
    EXPECT_FALSE(w.Create(dir / "no-such-folder/out.wav", 1, 2, 48000, 16, &error));
    EXPECT_NE(error.find("no-such-folder/out.wav"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    // With no file open after the failed Create, later calls must fail as well.
    EXPECT_FALSE(w.Append("x", 1, &error));
    EXPECT_FALSE(w.Commit(&error));
}

} // namespace
