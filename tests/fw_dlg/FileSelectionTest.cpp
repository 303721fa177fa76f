/*
 * Checks the logic behind a file dialog without showing one: parsing filter strings, matching
 * patterns, listing a folder and turning typed text into a decision. The decision carries a
 * result, the full paths and a message, so a caller can accept, change folder, ask about
 * overwriting or report an error. Tests that touch the disk run in a temporary folder that is
 * rebuilt before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fw/dlg/FileSelection.h"

namespace fs = std::filesystem;

namespace {

TEST(FileFilter, ParsesNamePatternPairsUpToDoubleBar) {
    // The two literals join into one string. The double bar at the end of the first closes the
    // list, so the pair after it is dropped and three entries remain.
    auto f =
        fw::ParseFileFilter("TEXT Files (*.txt)|*.txt|Pictures|*.bmp; *.BID|All Files (*.*)|*.*||"
                            "ignored|*.x||");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].name, "TEXT Files (*.txt)");
    EXPECT_EQ(f[0].patterns, std::vector<std::string>{"*.txt"});
    // Patterns are split at the semicolon, the blank after it is trimmed, and the case is kept as
    // written.
    EXPECT_EQ(f[1].patterns, (std::vector<std::string>{"*.bmp", "*.BID"}));
    EXPECT_EQ(f[2].patterns, std::vector<std::string>{"*.*"});
    // A trailing name without patterns shows every file; an empty filter has no entries.
    auto g = fw::ParseFileFilter("Schematic (*.VL2)|*.VL2|Odd");
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[1].patterns, std::vector<std::string>{"*.*"});
    EXPECT_TRUE(fw::ParseFileFilter("").empty());
}

TEST(FileFilter, PatternsMatchWithoutRegardToCase) {
    // A pattern must cover the whole name, which is why "demo.vl2.bak" fails "*.vl2". "*.*" also
    // takes names without a dot. The long rows of "a" make several stars compete: the matcher has
    // to retry star lengths, and must still end with no match when there is no "b".
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"demo.VL2", "*.vl2", true},
        {"DEMO.vl2", "*.VL2", true},
        {"demo.vl2.bak", "*.vl2", false},
        {"README", "*.*", true},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {"coeff1.txt", "coeff*.t?t", true},
        {"x.txt", "*.bmp", false},
        {"", "*", true},
        {"aaaaaaaaab", "*a*a*b", true},
        {"aaaaaaaaaa", "*a*a*b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fw::MatchFilePattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

class FileChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seed and the test name keep the folders of different tests apart. Removing the
        // folder first clears what an interrupted run may have left, which would otherwise spoil
        // the listing and overwrite checks.
        dir = fs::temp_directory_path() /
              ("fw_dlg_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "Sub");
        // Mixed case in the names lets the tests tell the spelling on disk from the spelling
        // typed. Each temporary stream closes at the end of its statement, so the file is complete
        // before the next one is made.
        for (const char* n : {"Demo.VL2", "b.txt", "a.TXT", "notes.doc"})
            std::ofstream(dir / n) << "x";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const char* n) { return (dir / n).string(); }
    fs::path dir;
};

TEST_F(FileChoiceTest, ListingPutsFoldersFirstAndFiltersFiles) {
    fw::FileFilter txt{"Text", {"*.txt"}};
    fw::FolderListing l = fw::ListFolder(dir.string(), &txt);
    // "Sub" does not match "*.txt" but is still listed, because the filter applies to files only.
    EXPECT_EQ(l.folders, std::vector<std::string>{"Sub"});
    EXPECT_EQ(l.files, (std::vector<std::string>{"a.TXT", "b.txt"}));
    // A folder that cannot be read is reported through the error text, and a null filter is
    // allowed.
    EXPECT_FALSE(fw::ListFolder((dir / "missing").string(), nullptr).error.empty());
}

TEST_F(FileChoiceTest, OpenFindsFilesWithoutRegardToCaseAndRefusesMissingOnes) {
    auto c = fw::ResolveFileChoice(true, dir.string(), "demo.vl2", "", OFN_FILEMUSTEXIST);
    ASSERT_EQ(c.result, fw::FileChoice::Result::Ok);
    // The path comes back as spelled on disk, not as typed, so it also opens where file names are
    // case-sensitive.
    EXPECT_EQ(c.paths, std::vector<std::string>{P("Demo.VL2")});

    c = fw::ResolveFileChoice(true, dir.string(), "nothere.txt", "", OFN_FILEMUSTEXIST);
    EXPECT_EQ(c.result, fw::FileChoice::Result::Error);
    EXPECT_NE(c.message.find("nothere.txt"), std::string::npos);
    EXPECT_TRUE(c.paths.empty());

    // Without the flag a new name is accepted; a folder name changes the folder.
    c = fw::ResolveFileChoice(true, dir.string(), "new.txt", "", 0);
    EXPECT_EQ(c.result, fw::FileChoice::Result::Ok);
    c = fw::ResolveFileChoice(true, dir.string(), "Sub", "", OFN_FILEMUSTEXIST);
    EXPECT_EQ(c.result, fw::FileChoice::Result::Folder);
    EXPECT_EQ(c.paths, std::vector<std::string>{P("Sub")});
    // Blanks alone count as no name, which is an error even when no flag demands an existing file.
    EXPECT_EQ(fw::ResolveFileChoice(true, dir.string(), "  ", "", 0).result,
              fw::FileChoice::Result::Error);
}

TEST_F(FileChoiceTest, SaveAppendsDefaultExtensionAndAsksBeforeOverwriting) {
    auto c = fw::ResolveFileChoice(false, dir.string(), "coeff1", "txt", OFN_OVERWRITEPROMPT);
    ASSERT_EQ(c.result, fw::FileChoice::Result::Ok);
    EXPECT_EQ(c.paths, std::vector<std::string>{P("coeff1.txt")});

    // The extension is added before the existence check: "b" itself does not exist, but "b.txt"
    // does, so the question is asked. The path is filled in already, ready for use if the answer
    // is yes.
    c = fw::ResolveFileChoice(false, dir.string(), "b", "txt", OFN_OVERWRITEPROMPT);
    ASSERT_EQ(c.result, fw::FileChoice::Result::AskOverwrite);
    EXPECT_EQ(c.paths, std::vector<std::string>{P("b.txt")});
    EXPECT_NE(c.message.find("b.txt"), std::string::npos);

    // A name with an extension keeps it; without the flag no question is asked.
    c = fw::ResolveFileChoice(false, dir.string(), "b.txt", "VL2", 0);
    EXPECT_EQ(c.result, fw::FileChoice::Result::Ok);
    EXPECT_EQ(c.paths, std::vector<std::string>{P("b.txt")});
}

TEST_F(FileChoiceTest, MultiSelectGivesEveryQuotedName) {
    auto names = fw::SplitTypedNames("\"a.TXT\" \"b.txt\"", true);
    EXPECT_EQ(names, (std::vector<std::string>{"a.TXT", "b.txt"}));
    // Quotes protect the blank inside a name, and they are removed in single-selection mode too.
    EXPECT_EQ(fw::SplitTypedNames("\"my file.txt\"", false),
              std::vector<std::string>{"my file.txt"});

    auto c = fw::ResolveFileChoice(true, dir.string(), "\"a.txt\" \"b.txt\"", "",
                                   OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    ASSERT_EQ(c.result, fw::FileChoice::Result::Ok);
    EXPECT_EQ(c.paths, (std::vector<std::string>{P("a.TXT"), P("b.txt")}));
    // One missing name refuses the whole choice.
    c = fw::ResolveFileChoice(true, dir.string(), "\"a.txt\" \"zz.txt\"", "",
                              OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST);
    // "a.txt" alone would resolve, so the error comes from "zz.txt".
    EXPECT_EQ(c.result, fw::FileChoice::Result::Error);
}

} // namespace
