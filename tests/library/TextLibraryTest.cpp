/*
 * Feeds library text straight from memory to the parser and compares the resulting model with
 * expected dumps. The cases go from a complete golden library and the token reader below it to
 * single keys, bitmap rows, input that stops early, alias chains and text that must be refused.
 * The two groups on unfinished input belong together: some open blocks are closed by the end of
 * the text, others make the load fail. The dumps depend on the exact output format of
 * LibraryDump.h.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "library/PartLib.h"
#include "library/TokenReader.h"
#include "tests/library/LibraryDump.h"

namespace {

// Ends in a bare line feed, while the golden text uses carriage return and line feed, so both
// kinds of line end are covered.
const std::string kSig = "+PELK3_LIB_V.1.0\n";

// The same parts as the hand-assembled binary library of BinaryLibraryTest:
// NAND (alias NAND2) with a 21 x 2 symbol, and the two-block DUAL.
const char* kGoldenText =
    "+PELK3_LIB_V.1.0\r\n"
    "+PTN\r\nN:SYM\r\nX:21\r\nY:2\r\n+BMP\r\nO@@OJH\r\nH@@@@H\r\n-BMP\r\n-PTN\r\n"
    "+COMP\r\nN:NAND\r\nX:4\r\nY:3\r\nB:1\r\nR:IC\r\nP:SYM\r\n"
    "+PIN\r\nN:A\\B\r\nL:L2\r\nM:A1\r\n-PIN\r\n"
    "+PIN\r\nL:R5\r\nM:I0\r\n-PIN\r\n-COMP\r\n"
    "+ALIAS\r\nN:NAND\r\nA:NAND2\r\n-ALIAS\r\n"
    "+COMP,N:DUAL,X:2,Y:2,B:2,R:-\r\n"
    "+PIN,N:CLK,L:T5,M:3,T:m,M:4,-PIN\r\n"
    "+PIN,N:Q,L:B5,T:NCS,M:O0,M:0,-PIN\r\n"
    "-COMP\r\n";

// The dump of the binary library of BinaryLibraryTest, worked out by hand.
const char* kGoldenDump = "NAND prefix=IC size=4x3 blocks=1 sides=5 pins=2\n"
                          "  pin 0 type=00000002 name='A\xC2' +A1\n"
                          "  pin 1 type=00020005 name=none +I0\n"
                          "  bitmap 21x2\n"
                          "   ####........#####.#.#\n"
                          "   #...................#\n"
                          "NAND2 prefix=IC size=4x3 blocks=1 sides=5 pins=2\n"
                          "  pin 0 type=00000002 name='A\xC2' +A1\n"
                          "  pin 1 type=00020005 name=none +I0\n"
                          "  bitmap 21x2\n"
                          "   ####........#####.#.#\n"
                          "   #...................#\n"
                          "DUAL prefix=- size=2x2 blocks=2 sides=10 pins=2\n"
                          "  pin 0 type=00010005 name='CLK' +3 -4\n"
                          "  pin 1 type=D0030005 name='Q' +O0 +0\n";

// In the bitmap text, '@' to 'O' stand for the values 0 to 15, two characters to a byte. "O@@OJH"
// is F0 0F A8, and its first 21 bits give the row "####........#####.#.#". In a pin name a
// backslash sets the top bit of the next character, so B (42 hex) becomes C2. A pin type holds the
// side in bits 16 and 17 (left 0, top 1, right 2, bottom 3) and the offset in the low byte: R5 is
// 00020005. The side flags are 1 shifted by that number, so left and right together give 5.
TEST(TextLibrary, GoldenTextLoadsTheModelOfTheBinaryFixture) {
    CPartLib lib;
    ASSERT_EQ(lib.ReadTextImage(kGoldenText), 1);
    EXPECT_EQ(DumpLibrary(lib), kGoldenDump);
    // The same pointer, not equal contents: an alias is an entry of its own that shares the
    // component's data.
    EXPECT_EQ(lib.GetEntry(0)->GetInfo(), lib.GetEntry(1)->GetInfo());
    ASSERT_EQ(lib.GetPatterns().size(), 1u);
    // The entry refers to the bitmap held by the library's pattern and has no copy of its own.
    EXPECT_EQ(lib.GetEntry(0)->GetBitmap(), lib.GetPatterns()[0]->m_bitmap.get());
}

TEST(TextLibrary, Tokens) {
    TokenReader r("  first, second token\r\n\n%41%2C%4G%GG,%2\n last");
    std::string t;
    EXPECT_EQ(r.Read(t), 1);
    EXPECT_EQ(t, "first");
    EXPECT_EQ(r.Read(t), 1);
    EXPECT_EQ(t, "second token"); // blanks inside a token belong to it
    // An escape takes two characters, and its number stops at the first that is no hex digit:
    // "%4G" is 4 and "%GG" is 0.
    EXPECT_EQ(r.Read(t), 3);
    // The zero byte is appended separately because a string built from a plain literal would end
    // at it.
    EXPECT_EQ(t, std::string("A,\x04", 3) + std::string(1, '\0'));
    EXPECT_EQ(r.Read(t), TokenReader::kBrokenEscape); // a line end inside the escape
    EXPECT_EQ(r.Read(t), 4);                          // reading goes on behind it
    EXPECT_EQ(t, "last");
    EXPECT_EQ(r.Read(t), TokenReader::kEnd);

    TokenReader atEnd("A%4");
    // One digit before the end of the input is a broken escape too; the end itself is reported by
    // the next read.
    EXPECT_EQ(atEnd.Read(t), TokenReader::kBrokenEscape);
    EXPECT_EQ(atEnd.Read(t), TokenReader::kEnd);

    // Five characters too many: one is lost at the cut and the other four come back as the next
    // token.
    std::string huge(TokenReader::kMaxToken + 5, 'x');
    const std::string longText = huge + ",next"; // the reader keeps a view of it
    TokenReader longToken(longText);
    EXPECT_EQ(longToken.Read(t), 1);
    EXPECT_EQ(t.size(), TokenReader::kMaxToken);
    EXPECT_EQ(longToken.Read(t), 1);
    EXPECT_EQ(t, "xxxx"); // one character dropped at the cut, the rest is a token
}

// Loads sig + body and returns the library's dump ("FAILED" when refused).
std::string Load(const std::string& body) {
    // A library without entries loads and dumps as an empty string, so a refusal needs a word of
    // its own to be told apart.
    CPartLib lib;
    if (!lib.ReadTextImage(kSig + body)) return "FAILED";
    return DumpLibrary(lib);
}

// Gives name, size and closing token but no block count. Each caller has to pass a B key, since a
// closed component without one is refused.
std::string Comp(const std::string& keys, const std::string& pins = "") {
    return "+COMP\nN:P\nX:2\nY:2\n" + keys + "\n" + pins + "-COMP\n";
}

TEST(TextLibrary, ComponentAndPinKeys) {
    // Points the table relies on: a block count of 0 counts as not yet given, so a later B:2 is
    // accepted. T:m hides the numbers that follow it, shown as '-', and leaves earlier ones at
    // '+'. An offset of 300 does not fit and stays 0, while 12 becomes 0C. T3 followed by R5
    // combines side 1 with side 2 to 3, the bottom, with flag 8 and offset 5. Aliases and pattern
    // names are looked up when they are read, so a target defined later is not found.
    struct Case {
        const char* what;
        std::string body;
        std::string dump;
    } cases[] = {
        {"only line ends", "\n\r\n\n", ""},
        {"last token without line end", "+COMP,N:X,X:1,Y:1,B:1,-COMP",
         "X prefix=U size=1x1 blocks=1 sides=0 pins=0\n"},
        {"blank and escaped comma in a name",
         "+COMP,N:MY PART,X:1,Y:1,B:1,-COMP,+COMP,N:A%2CB,X:1,Y:1,B:1,-COMP",
         "MY PART prefix=U size=1x1 blocks=1 sides=0 pins=0\n"
         "A,B prefix=U size=1x1 blocks=1 sides=0 pins=0\n"},
        {"tokens N: and :X are no keys", Comp("B:1\nN:\n:X\nR:Q"),
         "P prefix=Q size=2x2 blocks=1 sides=0 pins=0\n"},
        {"B:0 then B:2", Comp("B:0\nB:2"), "P prefix=U size=2x2 blocks=2 sides=0 pins=0\n"},
        {"hidden numbers after T:m", Comp("B:2", "+PIN\nT:m\nM:1\nM:2\n-PIN\n"),
         "P prefix=U size=2x2 blocks=2 sides=1 pins=1\n  pin 0 type=00000000 name=none -1 -2\n"},
        {"number before T:m stays shown; extra numbers ignored",
         Comp("B:1", "+PIN\nM:1\nT:m\nM:2\n-PIN\n"),
         "P prefix=U size=2x2 blocks=1 sides=1 pins=1\n  pin 0 type=00000000 name=none +1\n"},
        {"L:R12", Comp("B:1", "+PIN,L:R12,-PIN\n"),
         "P prefix=U size=2x2 blocks=1 sides=4 pins=1\n  pin 0 type=0002000C name=none none\n"},
        {"L:R300 keeps offset 0", Comp("B:1", "+PIN,L:R300,-PIN\n"),
         "P prefix=U size=2x2 blocks=1 sides=4 pins=1\n  pin 0 type=00020000 name=none none\n"},
        {"L:T3 then L:R5 combine the sides", Comp("B:1", "+PIN,L:T3,L:R5,-PIN\n"),
         "P prefix=U size=2x2 blocks=1 sides=8 pins=1\n  pin 0 type=00030005 name=none none\n"},
        {"attributes and unknown characters", Comp("B:1", "+PIN,T:SxCN,-PIN\n"),
         "P prefix=U size=2x2 blocks=1 sides=1 pins=1\n  pin 0 type=D0000000 name=none none\n"},
        {"pin name: backslash marks, trailing backslash dropped",
         Comp("B:1", "+PIN,N:\\a\\,-PIN\n"),
         "P prefix=U size=2x2 blocks=1 sides=1 pins=1\n  pin 0 type=00000000 name='\xE1' none\n"},
        {"unknown nested block skipped", Comp("B:1\n+FOO\nN:Z\n-FOO"),
         "P prefix=U size=2x2 blocks=1 sides=0 pins=0\n"},
        {"alias of a name not (yet) there adds nothing", "+ALIAS,N:NONE,A:B,-ALIAS\n" + Comp("B:1"),
         "P prefix=U size=2x2 blocks=1 sides=0 pins=0\n"},
        {"pattern defined after its component",
         Comp("B:1\nP:S") + "+PTN,N:S,X:8,Y:1,+BMP,OO,-BMP,-PTN\n",
         "P prefix=U size=2x2 blocks=1 sides=0 pins=0\n"},
        {"unknown top-level block and tokens", "junk\n+XYZ\n-COMP\n-XYZ\n" + Comp("B:1"),
         "P prefix=U size=2x2 blocks=1 sides=0 pins=0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.body), c.dump) << c.what;
}

TEST(TextLibrary, BitmapRows) {
    // X = 16: "@@OO" is 0x00 0xFF.  X = 12 takes 2 bytes of a longer row;
    // a pair with a character outside '@'..'O' is 0; missing rows are 0.
    std::string body = "+PTN,N:S,X:16,Y:3,+BMP,@@OO,O1OO,-BMP,-PTN\n"
                       "+PTN,N:T,X:12,Y:1,+BMP,OOOOOO,+N,-N,-BMP,-PTN\n"
                       "+COMP,N:A,X:2,Y:2,B:1,P:S,-COMP\n+COMP,N:B,X:2,Y:2,B:1,P:T,-COMP\n";
    CPartLib lib;
    ASSERT_EQ(lib.ReadTextImage(kSig + body), 1);
    const PartBitmap* s = lib.GetEntry(0)->GetBitmap();
    ASSERT_NE(s, nullptr);
    // Bytes in row order. In the second row the pair "O1" makes its whole byte 0, and the pair
    // after it is still read in its place.
    EXPECT_EQ(s->bits, (std::vector<BYTE>{0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00}));
    const PartBitmap* t = lib.GetEntry(1)->GetBitmap();
    ASSERT_NE(t, nullptr);
    // Only the upper four bits of the second byte are pixels; the padding bits keep what the text
    // gave. The nested block "+N,-N" is skipped and adds nothing to the row.
    EXPECT_EQ(t->bits, (std::vector<BYTE>{0xFF, 0xFF}));
}

// The end of the input closes the blocks that are open, and a broken "%"
// escape reads as the end of the input of that read; sizes up to what a
// schematic and a symbol bitmap can hold load.
TEST(TextLibrary, OpenBlocksAtTheEndAndBrokenEscapesLoad) {
    const std::string a = "A prefix=U size=1x1 blocks=1 sides=0 pins=0\n";
    const std::string b = "B prefix=U size=1x1 blocks=1 sides=0 pins=0\n";
    // The end of the input skips the checks made at "-COMP": a component cut off after X:2 loads
    // with an empty name and no blocks, though a closed one like it is refused. In the case with
    // "N:Z%4" the broken token is discarded, so the name stays A. The following "X:5" and "-COMP"
    // are then read at top level, where unknown tokens are ignored, and B loads normally. At top
    // level a broken escape ends the whole library, which still counts as loaded.
    struct Case {
        const char* what;
        std::string body;
        std::string dump;
    } cases[] = {
        {"ends inside a component", "+COMP,N:A,X:1,Y:1,B:1\n", a},
        {"ends inside a pin", "+COMP,N:A,X:1,Y:1,B:1,+PIN,M:1",
         "A prefix=U size=1x1 blocks=1 sides=1 pins=1\n  pin 0 type=00000000 name=none +1\n"},
        {"ends inside a component that lacks its keys", "+COMP,X:2",
         " prefix=U size=2x0 blocks=0 sides=0 pins=0\n"},
        {"ends inside an alias", "+COMP,N:A,X:1,Y:1,B:1,-COMP,+ALIAS,N:A,A:B\n",
         a + "B prefix=U size=1x1 blocks=1 sides=0 pins=0\n"},
        {"broken escape ends the component; reading goes on behind it",
         "+COMP,N:A,X:1,Y:1,B:1,N:Z%4\nX:5,-COMP\n+COMP,N:B,X:1,Y:1,B:1,-COMP\n", a + b},
        {"broken escape at the end", "+COMP,N:A,X:1,Y:1,B:1,-COMP,N:A%4", a},
        {"broken escape at top level ends the library", "%,\n+COMP,N:A,X:1,Y:1,B:1,-COMP", ""},
        {"width beyond 255 grid units", "+COMP,N:A,X:300,Y:1,B:1,-COMP",
         "A prefix=U size=300x1 blocks=1 sides=0 pins=0\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(c.body), c.dump) << c.what;

    // A pattern the input ends in, and one wider than any part.
    CPartLib lib;
    ASSERT_EQ(lib.ReadTextImage(kSig + "+PTN,N:W,X:3000,Y:2,+BMP,OO,-BMP,-PTN\n"
                                       "+COMP,N:A,X:1,Y:1,B:1,P:W,-COMP\n"
                                       "+PTN,N:S,X:8,Y:1,+BMP,OO,-BMP\n"),
              1);
    // The second pattern lacks its "-PTN" and is kept all the same, because its bitmap was closed.
    // Ending inside the bitmap is refused, as BrokenLibrariesAreRefused shows.
    ASSERT_EQ(lib.GetPatterns().size(), 2u);
    const PartBitmap* wide = lib.GetEntry(0)->GetBitmap();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width, 3000);
    // 3000 pixels round up to 188 words of 16 bits, or 376 bytes. The text supplies just the first
    // byte.
    EXPECT_EQ(wide->RowBytes(), 376);
    EXPECT_EQ(wide->bits[0], 0xFF);
    ASSERT_NE(lib.GetPatterns()[1]->m_bitmap, nullptr);
    EXPECT_EQ(lib.GetPatterns()[1]->m_bitmap->bits[0], 0xFF);
}

// Aliases name the first entry of a name, components and earlier aliases
// alike; a long chain of them shares the one component.
TEST(TextLibrary, AliasesFindTheFirstEntryOfTheirName) {
    // Two components share the name X and differ in prefix and size, so it shows which of them an
    // alias took.
    std::string body = "+COMP,N:X,X:1,Y:1,B:1,R:FIRST,-COMP\n+COMP,N:X,X:2,Y:2,B:1,-COMP\n"
                       "+ALIAS,N:X,A:A0,-ALIAS\n";
    // Each alias names the one before it: A1 refers to A0, A2 to A1, and so on up to A20000.
    const int chain = 20000;
    for (int i = 1; i <= chain; ++i)
        body += "+ALIAS,N:A" + std::to_string(i - 1) + ",A:A" + std::to_string(i) + ",-ALIAS\n";
    CPartLib lib;
    ASSERT_EQ(lib.ReadTextImage(kSig + body), 1);
    // Two components, the alias A0 and the 20000 of the chain make 20003 entries.
    ASSERT_EQ(lib.GetCount(), 2 + 1 + chain);
    const CPartInfo* first = lib.GetEntry(0)->GetInfo();
    EXPECT_NE(lib.GetEntry(1)->GetInfo(), first);
    // Entries 0 and 1 are the components, so the aliases start at 2. ASSERT ends the test at the
    // first mismatch instead of reporting thousands.
    for (int i = 2; i < lib.GetCount(); ++i)
        ASSERT_EQ(lib.GetEntry(i)->GetInfo(), first) << lib.GetEntry(i)->Name();
    EXPECT_EQ(lib.GetEntry(lib.GetCount() - 1)->Name(), "A" + std::to_string(chain));
    // The prefix comes from the first X; the second one has no R key and would give the default U.
    EXPECT_STREQ(lib.GetEntry(lib.GetCount() - 1)->GetRefPrefix(nullptr, 0), "FIRST");
}

TEST(TextLibrary, BrokenLibrariesAreRefused) {
    // Each text breaks one rule, and the neighbouring limits differ. A part 300 units wide loads
    // in the test above, while 3277 is refused. A pattern 100000 wide exceeds 16 bits by itself.
    // With 65535 x 65535 each side fits, but the rows of 8192 bytes add up to about 537 million
    // bytes, which the limit on allocation rejects. A second block count is an error once the
    // first was not 0.
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty file", ""},
        {"wrong first token", "+PELK3_LIB_V.1.1\n"},
        {"ends inside a bitmap", kSig + "+PTN,N:S,X:8,Y:1,+BMP,OO\n"},
        {"ends inside an unknown block", kSig + "+XYZ,A:1\n"},
        {"broken escape inside an unknown block", kSig + "+XYZ,A%4\n-XYZ\n"},
        {"block count above 256", kSig + "+COMP,N:A,X:1,Y:1,B:300,-COMP\n"},
        {"second block count", kSig + "+COMP,N:A,X:1,Y:1,B:2,B:3,-COMP\n"},
        {"negative width", kSig + "+COMP,N:A,X:-1,Y:1,B:1,-COMP\n"},
        {"wider than a schematic holds", kSig + "+COMP,N:A,X:3277,Y:1,B:1,-COMP\n"},
        {"pin before the size", kSig + "+COMP,N:A,+PIN,-PIN,X:1,Y:1,B:1,-COMP\n"},
        {"component without a name", kSig + "+COMP,X:1,Y:1,B:1,-COMP\n"},
        {"component without a block count", kSig + "+COMP,N:A,X:1,Y:1,-COMP\n"},
        {"wrong closing token", kSig + "+COMP,N:A,X:1,Y:1,B:1,-PIN\n"},
        {"pattern without bitmap", kSig + "+PTN,N:S,X:8,Y:1,-PTN\n"},
        {"bitmap closed wrongly", kSig + "+PTN,N:S,X:8,Y:1,+BMP,OO,-PTN\n"},
        {"pattern beyond 16-bit sizes", kSig + "+PTN,N:S,X:100000,Y:1,+BMP,-BMP,-PTN\n"},
        {"pattern beyond what a library may allocate",
         kSig + "+PTN,N:S,X:65535,Y:65535,+BMP,-BMP,-PTN\n"},
        {"alias without its new name", kSig + "+ALIAS,N:A,-ALIAS\n"},
    };
    for (const Case& c : cases) {
        // A new library for each text, so that nothing read from one case can affect the next.
        CPartLib lib;
        EXPECT_EQ(lib.ReadTextImage(c.text), 0) << c.what;
    }
}

} // namespace
