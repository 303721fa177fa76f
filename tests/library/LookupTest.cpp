/*
 * Writes small text libraries and ini files into a temporary folder, loads them by path or through
 * an ini list, and checks which parts can then be found. The loaded libraries, the message box log
 * and the list of missing words outlive a single test, so the fixture empties the first two before
 * each of its tests, and the last test clears its list itself. Reading the log also empties it,
 * which lets a later check in the same test see new messages alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include "fw/dlg/MessageBox.h"
#include "library/LibraryFile.h"
#include "library/PartLibraries.h"

namespace {

namespace fs = std::filesystem;

// Files that start with this line load; bad.zpt below starts with another one and is the failing
// library of the ini tests.
const std::string kSig = "+PELK3_LIB_V.1.0\n";

// Builds one component as library text. Part("NAND", 3) gives a 2 x 2 component with one block and
// three pins on the left side at offsets 0, 1 and 2. The alternate symbol test depends on being
// able to vary pins, size and blocks one at a time.
std::string Part(const std::string& name, int pins = 1, int w = 2, int h = 2, int b = 1) {
    std::string s = "+COMP,N:" + name + ",X:" + std::to_string(w) + ",Y:" + std::to_string(h) +
                    ",B:" + std::to_string(b) + "\n";
    for (int i = 0; i < pins; ++i)
        s += "+PIN,L:L" + std::to_string(i) + ",-PIN\n";
    return s + "-COMP\n";
}

class LibraryFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/velmora-lib-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        fw::SetMessageBoxAutoAnswer(true);
        // The result is dropped on purpose: taking the log removes messages left by an earlier
        // test.
        fw::TakeMessageBoxLog();
        FreePartLibraries();
    }
    void TearDown() override {
        FreePartLibraries();
        fs::remove_all(m_dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = m_dir + "/" + name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be loaded as soon as Write returns. Binary mode keeps the line ends as
        // given.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string m_dir;
};

TEST_F(LibraryFolder, IniListStopsAtTheFirstGapAndAFailureSkipsOnlyItself) {
    Write("a.zpt", kSig + Part("A"));
    Write("b.zpt", kSig + Part("B"));
    Write("bad.zpt", "+PELK2_LIB\n");

    // LIB0 and LIB2 without LIB1: only LIB0 loads.
    std::string ini = Write("gap.ini", "[Library]\r\nLIB0=a.zpt\r\nLIB2=b.zpt\r\n");
    // A gap ends the list without counting as a failure, so the result is still 1.
    EXPECT_EQ(LoadPartLibraries(0, ini.c_str()), 1);
    EXPECT_NE(ThePartLibraries().GetSlot(0), nullptr);
    EXPECT_EQ(ThePartLibraries().GetSlot(1), nullptr);
    EXPECT_EQ(FindPart("B"), nullptr);

    // A failing LIB1 is named and left out; LIB2 still loads, into the slot
    // after LIB0's, where the part lookup reaches it.
    ini = Write("fail.ini", "[library]\r\nlib0=a.zpt\r\nLIB1=bad.zpt\r\nLIB2=b.zpt\r\n");
    // The result is 0 as soon as one listed file fails, though two of the three load here. The
    // call also replaces the set loaded above: slot 1 holds b.zpt, not a second a.zpt. Section and
    // key names match in either case.
    EXPECT_EQ(LoadPartLibraries(0, ini.c_str()), 0);
    EXPECT_NE(FindPart("A"), nullptr);
    ASSERT_NE(ThePartLibraries().GetSlot(1), nullptr);
    EXPECT_EQ(ThePartLibraries().GetSlot(1)->GetPath(), m_dir + "/b.zpt");
    EXPECT_EQ(ThePartLibraries().GetSlot(2), nullptr);
    EXPECT_NE(FindPart("B"), nullptr);
    auto log = fw::TakeMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    // The ini file gives a bare file name; the message shows it resolved against the folder that
    // holds the ini file.
    EXPECT_EQ(log[0].text, "Failed to read File \"" + m_dir + "/bad.zpt\". ");
    EXPECT_EQ(log[0].type & MB_ICONMASK, MB_ICONINFORMATION);

    // Quiet: the same failure shows nothing.
    EXPECT_EQ(LoadPartLibraries(1, ini.c_str()), 0);
    // The log was emptied by the take above, so a message found here could come from the quiet
    // load alone.
    EXPECT_TRUE(fw::TakeMessageBoxLog().empty());
}

TEST_F(LibraryFolder, SixteenKeysAtMost) {
    std::string ini = "[Library]\r\n";
    // The bound is inclusive: this writes 17 libraries, LIB0 to LIB16, one more than is loaded.
    for (int k = 0; k <= 16; ++k) {
        Write("l" + std::to_string(k) + ".zpt", kSig + Part("P" + std::to_string(k)));
        ini += "LIB" + std::to_string(k) + "=l" + std::to_string(k) + ".zpt\r\n";
    }
    std::string path = Write("v.ini", ini);
    // The surplus key is ignored rather than reported, so the result stays 1.
    EXPECT_EQ(LoadPartLibraries(0, path.c_str()), 1);
    EXPECT_NE(FindPart("P15"), nullptr);
    EXPECT_EQ(FindPart("P16"), nullptr);
}

TEST_F(LibraryFolder, LoadOnceAndOnlyRegularFiles) {
    std::string path = Write("a.zpt", kSig + Part("A"));
    CPartLib lib;
    EXPECT_EQ(lib.Load(path.c_str()), 1);
    EXPECT_EQ(lib.GetPath(), path);
    EXPECT_EQ(lib.Load(path.c_str()), 0); // a second load fails quietly
    EXPECT_TRUE(fw::TakeMessageBoxLog().empty());

    // A folder or a pipe is no library; the pipe must not block the load.
    std::string fifo = m_dir + "/pipe.lib";
    // Nothing opens this pipe for writing, so a plain blocking open for reading would wait forever
    // and hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& p : {m_dir, fifo, m_dir + "/missing.lib"}) {
        // A new object for each path, so that a refusal comes from the path and not from an
        // earlier load.
        CPartLib other;
        EXPECT_EQ(other.Load(p.c_str(), nullptr, 1), 0) << p;
    }
}

TEST_F(LibraryFolder, StoredWindowsPathsResolve) {
    fs::create_directories(m_dir + "/Parts");
    std::string lib = Write("Parts/MyLib.ZPT", kSig + Part("A"));
    // Backslashes separate folders, letter case is ignored, and the result carries the spelling
    // found on disk.
    EXPECT_EQ(ResolveLibraryPath("parts\\MYLIB.zpt", m_dir), lib);
    // With a drive letter the path is absolute: the letter is dropped and the folder argument
    // plays no part.
    EXPECT_EQ(ResolveLibraryPath("C:" + m_dir + "\\PARTS\\mylib.ZPT", "/nowhere"), lib);
    EXPECT_EQ(ResolveLibraryPath(lib, "/nowhere"), lib);
}

TEST_F(LibraryFolder, FindPartAndAlternateSymbols) {
    Write("one.zpt", kSig + Part("ADDER") + Part("NAND", 3) + Part("NANDI", 3) + Part("I") +
                         Part("II") + Part("X", 2) + Part("XI", 3) + Part("Y") +
                         Part("YI", 1, 2, 2, 2) + Part("Z") + Part("ZI", 1, 3, 2));
    Write("two.zpt", kSig + Part("ADDER", 2) + Part("W") + Part("WI", 1));
    std::string ini = Write("v.ini", "[Library]\r\nLIB0=one.zpt\r\nLIB1=two.zpt\r\n");
    ASSERT_EQ(LoadPartLibraries(0, ini.c_str()), 1);

    // Both start at -1, which is no valid index, so the zeros expected below prove that FindPart
    // wrote them.
    int slot = -1, pos = -1;
    CPartIndex* adder = FindPart("ADDER", &slot, &pos);
    ASSERT_NE(adder, nullptr);
    EXPECT_EQ(slot, 0); // the earlier library wins
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(adder->GetPinCount(), 1);
    EXPECT_EQ(FindPart("adder"), nullptr); // case matters
    EXPECT_NE(FindPart("W", &slot, &pos), nullptr);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(pos, 1);

    struct Case {
        const char* name;
        const char* alternate; // null: none
    } cases[] = {
        {"NAND", "NANDI"},  {"NANDI", "NAND"}, {"I", "II"},
        {"II", "I"},        {"X", nullptr},                 // other pin count
        {"Y", nullptr},                                     // other block count
        {"Z", nullptr},                                     // other size
        {"ADDER", nullptr}, {"NOPE", nullptr}, {"W", "WI"}, // found in the library that holds W
    };
    for (const Case& c : cases) {
        CPartIndex* alt = FindAlternateSymbol(c.name);
        if (c.alternate) {
            ASSERT_NE(alt, nullptr) << c.name;
            EXPECT_EQ(alt->Name(), c.alternate);
        } else {
            EXPECT_EQ(alt, nullptr) << c.name;
        }
    }
}

TEST(MissingPartWords, ListsEachNameOnce) {
    // The list is static, so it is cleared here and again at the end to keep tests independent of
    // each other.
    MissingPartWords::Clear();
    EXPECT_EQ(MissingPartWords::Contains("ADDER"), 0);
    MissingPartWords::Add("ADDER");
    // A null name adds nothing; the size of 1 checked below shows it.
    MissingPartWords::Add(nullptr);
    EXPECT_EQ(MissingPartWords::Contains("ADDER"), 1);
    EXPECT_EQ(MissingPartWords::Contains("adder"), 0);
    EXPECT_EQ(MissingPartWords::Words().size(), 1u);
    MissingPartWords::Clear();
    EXPECT_EQ(MissingPartWords::Contains("ADDER"), 0);
}

} // namespace
