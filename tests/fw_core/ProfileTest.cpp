/*
 * Tests reading and writing INI files through the profile functions, with the resulting file
 * compared byte by byte. Reads fall back to a default, so the tests choose defaults that cannot be
 * mistaken for a stored value. Writes go through a full replacement of the file, and the tests
 * cover what happens when one is refused, fails part way or is overtaken by a change from outside.
 */
#include "fw/core/profile.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"

namespace {
// The default "?" tells a missing key or file apart from a key whose value is empty, which gives
// "".
std::string Get(const char* sec, const char* key, const std::string& ini, const char* def = "?") {
    return GetPrivateProfileString(sec, key, def, ini.c_str()).str();
}
} // namespace

TEST(Profile, SectionsAndKeysMatchWithoutCaseAndValuesKeepTheirBytes) {
    TempDir dir;
    std::string ini = dir.Path("VELMORA.INI");
    // LF and CR LF lines mixed, blanks around names and values, a comment.
    WriteAll(ini, "; settings\n[Library]\r\n LIB0 = C:\\\x95\x5C\\std.lib \r\n"
                  "LIB1=\"quoted \"\n[Option]\nUsePreview=0\nHeight=-12\nEmpty=\n");
    EXPECT_EQ(Get("LIBRARY", "lib0", ini), "C:\\\x95\x5C\\std.lib");
    // Quotes around a value are removed, but the blank inside them stays; unquoted blanks at the
    // ends are dropped.
    EXPECT_EQ(Get("library", "LIB1", ini), "quoted ");
    EXPECT_EQ(Get("Library", "LIB2", ini), "?");
    EXPECT_EQ(Get("Nothing", "LIB0", ini), "?");
    EXPECT_EQ(Get("Option", "Empty", ini), "");
    EXPECT_EQ(GetPrivateProfileInt("option", "usepreview", 1, ini.c_str()), 0u);
    // The function returns an unsigned number, so a negative value has to be cast back to be
    // compared.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Option", "Height", 0, ini.c_str())), -12);
    // An empty value has no number in it and gives the default, just as a missing key does.
    EXPECT_EQ(GetPrivateProfileInt("Option", "Empty", 7, ini.c_str()), 7u);
    EXPECT_EQ(GetPrivateProfileInt("Option", "Missing", 3, ini.c_str()), 3u);
    EXPECT_EQ(Get("Library", "LIB0", dir.Path("none.ini")), "?");
}

TEST(Profile, BufferFormCutsWholeCharactersAndListsNames) {
    TempDir dir;
    std::string ini = dir.Path("a.ini");
    WriteAll(ini, "[S]\nk=ab\x83\x41\n[T]\nx=1\ny=2\n");
    char buf[16];
    // Room for 3 bytes: the double-byte character after "ab" does not fit whole.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, 4, ini.c_str()), 2u);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, 5, ini.c_str()), 4u);
    EXPECT_STREQ(buf, "ab\x83\x41");
    // The default is cut to the buffer in the same way as a stored value.
    EXPECT_EQ(GetPrivateProfileString("S", "none", "default", buf, 4, ini.c_str()), 3u);
    EXPECT_STREQ(buf, "def");

    // A null key lists the names of the section's keys, each with its own terminator and one more
    // after the last. The count of 4 covers "x\0y\0" without that final null. A null section lists
    // the sections likewise.
    EXPECT_EQ(GetPrivateProfileString("t", nullptr, "", buf, sizeof buf, ini.c_str()), 4u);
    EXPECT_EQ(std::string(buf, 5), std::string("x\0y\0\0", 5));
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, ini.c_str()), 4u);
    EXPECT_EQ(std::string(buf, 5), std::string("S\0T\0\0", 5));
    // Three bytes hold "x", its terminator and the final null, so "y" is left out. The count is
    // then the size less 2.
    EXPECT_EQ(GetPrivateProfileString("T", nullptr, "", buf, 3, ini.c_str()), 1u);
    EXPECT_EQ(std::string(buf, 3), std::string("x\0\0", 3));
    // The first names fill the buffer to its last byte: the next is cut to nothing.
    char exact[5] = {'-', '-', '-', '-', '-'};
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", exact, 3, ini.c_str()), 1u);
    // The fourth byte still holds its dash, which shows that nothing was written past the size
    // given.
    EXPECT_EQ(std::string(exact, 4), std::string("S\0\0-", 4));
    ASSERT_EQ(fw::GetPrivateProfileKeys("T", ini.c_str()).size(), 2u);
    EXPECT_EQ(fw::GetPrivateProfileSections(ini.c_str()).size(), 2u);
}

TEST(Profile, WritesKeepTheRestOfTheFileByteForByte) {
    TempDir dir;
    std::string ini = dir.Path("w.ini");
    WriteAll(ini, "; keep me\n[Option]\nA=1\n\n[Library]\nLIB0=x\n");
    ASSERT_TRUE(WritePrivateProfileString("option", "a", "2", ini.c_str())); // replaced in place
    // The new key goes directly after the last key of its section, before the blank line that
    // separates it from the next one.
    ASSERT_TRUE(WritePrivateProfileString("OPTION", "B", "\x82\xA0", ini.c_str())); // after A
    ASSERT_TRUE(WritePrivateProfileString("Search", "Case", "1", ini.c_str()));     // new section
    // The replaced key takes the spelling of the call, "a", while the section header keeps its
    // own. Lines that ended in LF are written back with CR LF.
    EXPECT_EQ(ReadAll(ini), "; keep me\r\n[Option]\r\na=2\r\nB=\x82\xA0\r\n\r\n[Library]\r\n"
                            "LIB0=x\r\n[Search]\r\nCase=1\r\n");
    EXPECT_EQ(Get("Option", "b", ini), "\x82\xA0");

    ASSERT_TRUE(WritePrivateProfileString("Option", "A", nullptr, ini.c_str()));      // delete key
    // A null key removes the section's header and its keys. The blank line above it belongs to the
    // section before and stays.
    ASSERT_TRUE(WritePrivateProfileString("library", nullptr, nullptr, ini.c_str())); // section
    EXPECT_EQ(ReadAll(ini), "; keep me\r\n[Option]\r\nB=\x82\xA0\r\n\r\n[Search]\r\nCase=1\r\n");
    EXPECT_EQ(Get("Option", "A", ini), "?");
    EXPECT_EQ(Get("Library", "LIB0", ini), "?");
    // Deleting what is not there changes nothing and succeeds.
    EXPECT_TRUE(WritePrivateProfileString("Gone", "k", nullptr, ini.c_str()));

    std::string fresh = dir.Path("new.ini");
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", fresh.c_str()));
    EXPECT_EQ(ReadAll(fresh), "[S]\r\nk=v\r\n");
}

TEST(Profile, WritesThatCouldForgeLinesAreRefused) {
    TempDir dir;
    std::string ini = dir.Path("f.ini");
    WriteAll(ini, "[S]\nk=v\n");
    // The line break in the value would start a new section when the file is read back. Likewise a
    // "=" in a key, a "]" in a section name or an empty key could not be read back as given, so
    // these calls fail and the file keeps even its LF line ends.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v\r\n[Other]", ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "a=b", "v", ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S]x", "k", "v", ini.c_str()));
    EXPECT_FALSE(WritePrivateProfileString("S", "", "v", ini.c_str()));
    EXPECT_EQ(ReadAll(ini), "[S]\nk=v\n");
}

TEST(Profile, AFailedWriteLeavesTheOldFileAndAnOutsideChangeIsSeen) {
    TempDir dir;
    std::string ini = dir.Path("r.ini");
    WriteAll(ini, "[S]\nk=old\n");
    EXPECT_EQ(Get("S", "k", ini), "old"); // cached now

    // A file size limit makes the write of the new contents fail part way
    // (this works for every user, root included).
    struct rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which would end the test program. With the signal
    // ignored, the write just returns an error.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered, because an ordinary process could not raise the hard limit
    // again. The 200 bytes of the new value are well over 64. Limit and handler are put back
    // before any check runs.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    BOOL written = WritePrivateProfileString("S", "k", std::string(200, 'n').c_str(), ini.c_str());
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadAll(ini), "[S]\nk=old\n");
    // The failed value must not stay in the cache either: reads have to agree with the file.
    EXPECT_EQ(Get("S", "k", ini), "old");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Root()))
        entries += e.exists();
    EXPECT_EQ(entries, 1); // no temporary file left

    // Another writer changes the file: the next read sees it.
    WriteAll(ini, "[S]\nk=changed by hand\n");
    EXPECT_EQ(Get("S", "k", ini), "changed by hand");
}

TEST(Profile, OversizedOrBinaryFilesAreHarmless) {
    TempDir dir;
    std::string big = dir.Path("big.ini");
    WriteAll(big, "[S]\nk=v\n" + std::string(kMaxProfileFileSize, 'x'));
    EXPECT_EQ(Get("S", "k", big), "?");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "w", big.c_str())); // never written over
    // "[S]\nk=v\n" is 8 bytes, which puts the file just over the limit. The unchanged size shows
    // that the refused write left it alone.
    EXPECT_EQ(std::filesystem::file_size(big), kMaxProfileFileSize + 8);

    std::string bin = dir.Path("bin.ini");
    std::string junk;
    // 7919 is odd, so the low byte of the product runs through all 256 values, zeros and line ends
    // among them, and then repeats.
    for (int i = 0; i < 70000; ++i)
        junk += static_cast<char>((i * 7919) & 0xFF);
    WriteAll(bin, junk + "\n[S]\nk=v\n");
    // A section after the junk must still be found, so a zero byte may not end the reading.
    EXPECT_EQ(Get("S", "k", bin), "v");
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "w", bin.c_str()));
    EXPECT_EQ(Get("S", "k", bin), "w");
}
