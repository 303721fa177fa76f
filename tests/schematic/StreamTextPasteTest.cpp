// Plain-text paste: one label, tag or comment per line of text.
#include <gtest/gtest.h>

#include <string>

#include "schematic/PelkObjects.h"
#include "schematic/SchematicStream.h"

namespace {

TextPasteResult Paste(const std::string& text, int kind, int editLayer = -1) {
    return ReadTextPaste(
        SchematicLayout::ByteView(reinterpret_cast<const BYTE*>(text.data()), text.size()), kind,
        CPoint(100, 200), editLayer);
}

const CString& TextOf(const CPelkObj& o) {
    switch (o.GetType()) {
    case kPelkTypeLabel:
        return static_cast<const CPelkLabel&>(o).m_pszText;
    case kPelkTypeTag:
        return static_cast<const CPelkTag&>(o).m_pszText;
    default:
        return static_cast<const CPelkComment&>(o).m_pszText;
    }
}

} // namespace

TEST(StreamTextPaste, LinesBecomeObjectsOneStepApart) {
    const std::string text = "AB\r\n\r\nCD";
    TextPasteResult tags = Paste(text, 5, 3);
    ASSERT_EQ(tags.objects.size(), 2u); // the empty line does not advance
    EXPECT_EQ(tags.objects[0]->GetType(), kPelkTypeTag);
    EXPECT_EQ(tags.objects[0]->GetPosition(), CPoint(100, 200));
    EXPECT_EQ(tags.objects[1]->GetPosition(), CPoint(100, 210));
    EXPECT_EQ(TextOf(*tags.objects[1]), "CD");
    EXPECT_EQ(tags.objects[1]->m_nLayer, 3);
    // Two-character frames are 30 wide: (100, 195) - (130, 205) and one lower.
    EXPECT_TRUE(tags.rect == CRect(100, 195, 130, 215));

    TextPasteResult comments = Paste(text, 6);
    ASSERT_EQ(comments.objects.size(), 2u);
    EXPECT_EQ(comments.objects[1]->GetPosition(), CPoint(100, 220));
    EXPECT_EQ(comments.objects[0]->m_nStyle, 1);

    TextPasteResult labels = Paste("A\tB\nC\rD", 4); // LF alone does not end a line
    ASSERT_EQ(labels.objects.size(), 2u);
    EXPECT_EQ(TextOf(*labels.objects[0]), "A BC");
    EXPECT_EQ(TextOf(*labels.objects[1]), "D");
}

TEST(StreamTextPaste, LimitsAndDoubleByteText) {
    // Eleventh character a lead byte: the label line is skipped.
    TextPasteResult l = Paste("ABCDEFGHIJ\x82\xA0\rOK", 4);
    ASSERT_EQ(l.objects.size(), 1u);
    EXPECT_EQ(TextOf(*l.objects[0]), "OK");
    EXPECT_EQ(l.objects[0]->GetPosition(), CPoint(100, 200));

    // As a comment, a double-byte character that would be the 63rd byte ends
    // the text before it.
    TextPasteResult c = Paste(std::string(62, 'x') + "\x88\x9F" + "tail", 6);
    ASSERT_EQ(c.objects.size(), 1u);
    EXPECT_EQ(TextOf(*c.objects[0]), std::string(62, 'x').c_str());

    TextPasteResult longLine = Paste(std::string(12, 'y'), 5);
    EXPECT_EQ(TextOf(*longLine.objects[0]), std::string(10, 'y').c_str());

    // A NUL ends the paste after its line.
    std::string withNul("ONE\r\nTWO");
    withNul.insert(4, 1, '\0');
    TextPasteResult n = Paste(withNul, 4);
    ASSERT_EQ(n.objects.size(), 1u);
    EXPECT_EQ(TextOf(*n.objects[0]), "ONE");

    TextPasteResult lead = Paste("AB\x82", 6); // a lead byte without its trail
    ASSERT_EQ(lead.objects.size(), 1u);
    EXPECT_EQ(TextOf(*lead.objects[0]), "AB");
    EXPECT_TRUE(Paste("", 6).objects.empty());
}
