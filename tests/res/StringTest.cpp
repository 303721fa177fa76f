// The string table through CString::LoadString, as the frames and the
// status bar read it.
#include <gtest/gtest.h>

#include <string>

#include "fw/core/CString.h"
#include "res/Resources.h"

namespace {

// The tests ask for strings by id through CString, so the table has to be registered first. Load
// hands back a std::string copy, which outlives the local CString and compares by content.
class ResString : public ::testing::Test {
  protected:
    void SetUp() override { RegisterProgramResources(); }
    static std::string Load(UINT id) {
        CString s;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(s.LoadString(id)) << "string " << id;
        return s.GetString();
    }
};

struct StringCase {
    UINT id;
    const char* text;
};

// The Japanese texts spelled as UTF-8 bytes, so the source's own encoding
// cannot hide a wrong byte.
const StringCase kFixedTexts[] = {
    // "ﾀｸﾞ配置\nﾀｸﾞ"
    {32784, "\xef\xbe\x80\xef\xbd\xb8\xef\xbe\x9e\xe9\x85\x8d\xe7\xbd\xae\n"
            "\xef\xbe\x80\xef\xbd\xb8\xef\xbe\x9e"},
    // "ﾚｲﾔｰの設定"
    {32822, "\xef\xbe\x9a\xef\xbd\xb2\xef\xbe\x94\xef\xbd\xb0\xe3\x81\xae\xe8\xa8\xad\xe5\xae\x9a"},
    {32809, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの出力"},
    {32811, "BIDﾌｧｲﾙの出力"},
    {32812, "印刷ｵﾌﾟｼｮﾝの設定"},
    {32787, "Selector\nSelector"},
    {32772, "Place wire\nWire"},
    {32849, "Scale Change"},
    {128, "Velmora Ulvet Edition"},
    {129, "\nUntitled\nVelmora\nVelmora Files (*.VL2)\n.VL2\nPelk.Document\nVelmora Document"},
};

TEST_F(ResString, FixedTextsLoadByteForByte) {
    for (const StringCase& c : kFixedTexts)
        EXPECT_EQ(Load(c.id), c.text) << "string " << c.id;
}

TEST_F(ResString, UnknownIdLoadsNothingAndKeepsTheString) {
    // Starts with text, so that a failed load which clears the string would show.
    CString s("kept");
    EXPECT_FALSE(s.LoadString(1));
    EXPECT_FALSE(s.LoadString(0xFFFF));
    EXPECT_STREQ(s.GetString(), "kept");
}

TEST_F(ResString, EveryToolBarButtonHasAPromptAndATooltip) {
    for (UINT id : ProgramToolBarButtons()) {
        // Id 0 is a separator and has no string.
        if (id == 0) continue;
        std::string s = Load(id);
        // The prompt stands before the newline and the tooltip after it. "Selector\nSelector" has
        // nl = 8 and size 17, so 9 < 17 passes; "Wire\n" would give 5 < 5 and fail.
        size_t nl = s.find('\n');
        ASSERT_NE(nl, std::string::npos) << "button " << id;
        EXPECT_GT(nl, 0u) << "button " << id;
        EXPECT_LT(nl + 1, s.size()) << "button " << id << " has no tooltip";
    }
}

TEST_F(ResString, StatusIndicatorsHaveTheirTexts) {
    for (UINT id : ProgramStatusIndicators()) {
        if (id != 0) {
            EXPECT_FALSE(Load(id).empty()) << id;
        }
    }
}

} // namespace
