// Bad schematic data is refused with a message, the objects read before the
// fault are kept, and nothing past the data is read: every case reads from
// a heap buffer of exactly its size, so an over-read shows under ASan.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "schematic/PelkObjects.h"
#include "schematic/SchematicStream.h"

using Bytes = std::vector<BYTE>;

namespace {

// Sheet code, rectangle and edit layer stay zero. The mask at byte 43 shows layers 0 to 7, so edit
// layer 0 counts as visible.
Bytes Header() {
    Bytes h = {9,   0x20, 'R', 'Z', ' ', 'D', 'A', 'T', 'A', ' ',  'F',
               'I', 'L',  'E', ' ', '$', '0', '0', '0', '1', 0x1A, 0x00};
    h.resize(60, 0);
    h[43] = 0xFF;
    return h;
}

const Bytes kJunction = {0, 0, 10, 0, 10, 0};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The text field is filled with 'A' to its last byte, with no ending zero, so the length byte
// alone decides where the text stops. The int parameter lets callers pass values such as 0xF0,
// which the reader takes as a signed byte.
Bytes Label(int lengthByte) {
    Bytes l = {5, 0, 1, 0, 1, 0, static_cast<BYTE>(lengthByte)};
    l.resize(18, 'A');
    return l;
}

// n must not exceed b.size(), because the iterator arithmetic is not checked.
Bytes Prefix(const Bytes& b, size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<long>(n));
}

// The full 1660 bytes keep the record from being refused as cut short, which leaves the name
// length at byte 12 as the fault under test.
Bytes PartWithNameLength(BYTE len) {
    Bytes p(1660, 0);
    p[0] = 8;
    p[12] = len;
    return p;
}

// A header fault leaves consumed at 0. Otherwise it is 60 plus the good records before the fault:
// one junction gives 66, two give 72.
struct RefusalCase {
    const char* name;
    Bytes data;
    size_t objectsKept;
    const char* message; // a part of the message
    size_t consumed;     // where the faulty record starts
};

} // namespace

TEST(StreamRefusal, BadDataIsRefusedWithItsMessage) {
    Bytes badMagic = Header();
    badMagic[20] = 0x00; // no 0x1A after the magic
    Bytes wrongFirst = Header();
    wrongFirst[0] = 8;
    Bytes magicTypo = Header();
    magicTypo[17] = '2';

    // One-byte text lengths are signed: 0xF0 reads as -16 and 200 as 200 - 256 = -56. A comment's
    // record length must be at least 14 plus its text length, so 16 fails for 3 bytes of text
    // where 17 would do, and it must not run past the data. An end record is refused only when
    // more bytes follow it.
    const RefusalCase cases[] = {
        {"empty", {}, 0, "too short to hold its header (0 of 60 bytes)", 0},
        {"short header", Prefix(Header(), 59), 0, "(59 of 60 bytes)", 0},
        {"wrong first byte", wrongFirst, 0, "begins with byte 8, not 9", 0},
        {"magic without 0x1A", badMagic, 0, "signature", 0},
        {"wrong magic", magicTypo, 0, "signature", 0},
        {"record type 7", Join({Header(), kJunction, {7, 0, 0}}), 1, "unknown type 7 at byte 66",
         66},
        {"record type 17", Join({Header(), {17}}), 0, "unknown type 17", 60},
        {"record type 254", Join({Header(), kJunction, kJunction, {254}}), 2, "unknown type 254",
         72},
        {"truncated wire", Join({Header(), kJunction, {3, 0, 1, 0, 2}}), 1,
         "ends inside a wire record (5 of 10 bytes)", 66},
        {"truncated part", Join({Header(), Prefix(PartWithNameLength(3), 700)}), 0,
         "ends inside a part record (700 of 1660 bytes)", 60},
        {"truncated second header", Join({Header(), {9, 0x20, 'R'}}), 0,
         "ends inside a header record", 60},
        {"comment length below 14 + text",
         Join({Header(), {16, 0, 1, 0, 1, 0, 0, 0, 0, 0, 16, 0, 0, 3, 'a', 'b', 'c'}}), 0,
         "comment record of 16 bytes cannot hold its text of 3 bytes", 60},
        {"comment length below 14", Join({Header(), {16, 0, 1, 0, 1, 0, 0, 0, 0, 0, 12, 0, 0, 0}}),
         0, "comment record of 12 bytes", 60},
        {"comment cut short", Join({Header(), {16, 0, 1, 0, 1, 0, 0, 0, 0, 0, 17, 0, 0, 3, 'a'}}),
         0, "ends inside a comment record (15 of 17 bytes)", 60},
        {"comment length runs past the data",
         Join({Header(), kJunction, {16, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0xFF, 0x7F, 0, 1, 'a'}}), 1,
         "of 32767 bytes", 66},
        {"end record inside a file", Join({Header(), kJunction, {255}, kJunction}), 1,
         "continues after its end record at byte 66 (6 more bytes)", 66},
        {"label length negative", Join({Header(), kJunction, Label(0xF0)}), 1, "text length of -16",
         66},
        {"tag length 200",
         Join({Header(), {6, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}), 0,
         "tag record gives a text length of -56", 60},
        {"part name length negative", Join({Header(), PartWithNameLength(0x80)}), 0,
         "negative name length", 60},
    };
    for (const RefusalCase& c : cases) {
        // An exact-size heap copy: reading one byte past it trips ASan.
        std::unique_ptr<BYTE[]> buf(new BYTE[c.data.size() + (c.data.empty() ? 1 : 0)]);
        // The view below gets the size of the data, not of the buffer: the empty case allocates
        // one byte but is still read with length 0.
        std::copy(c.data.begin(), c.data.end(), buf.get());
        StreamContext ctx;
        StreamReadResult r =
            ReadSchematicStream(SchematicLayout::ByteView(buf.get(), c.data.size()), nullptr, ctx);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.objects.size(), c.objectsKept) << c.name;
        // Fatal, because the next check indexes problems[0]. One fault must give exactly one
        // message, so reading has to stop there.
        ASSERT_EQ(ctx.problems.size(), 1u) << c.name;
        EXPECT_NE(ctx.problems[0].find(c.message), std::string::npos)
            << c.name << ": " << ctx.problems[0];
        EXPECT_EQ(r.consumed, c.consumed) << c.name;
    }
}

TEST(StreamRefusal, CorrectLengthsAtTheLimitsAreAccepted) {
    // Text lengths 10 and above (read as 10), a comment whose length field
    // leaves spare bytes, and an end record that ends the file.
    Bytes tag = Label(127);
    // Labels and tags share the 18-byte layout, so changing the type byte is enough. 127 is the
    // largest length a signed byte can hold.
    tag[0] = 6;
    // The comment's 19 bytes are 14 fixed, 3 of text and 2 spare. The reader must advance by the
    // length field; advancing by the text length would make it take 'x' (120) for a record type.
    Bytes data = Join({Header(),
                       Label(10),
                       Label(11),
                       tag,
                       {16, 0, 1, 0, 1, 0, 0, 0, 0, 0, 19, 0, 1, 3, 'a', 'b', 'c', 'x', 'y'},
                       {255}});
    StreamContext ctx;
    StreamReadResult r = ReadSchematicStream(SchematicLayout::ByteView(data), nullptr, ctx);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.objects.size(), 4u);
    EXPECT_EQ(static_cast<CPelkLabel&>(*r.objects[0]).m_pszText, "AAAAAAAAAA");
    EXPECT_EQ(static_cast<CPelkLabel&>(*r.objects[1]).m_pszText, "AAAAAAAAAA");
    EXPECT_EQ(static_cast<CPelkTag&>(*r.objects[2]).m_pszText, "AAAAAAAAAA");
    EXPECT_EQ(static_cast<CPelkComment&>(*r.objects[3]).m_pszText, "abc");
    EXPECT_EQ(r.objects[3]->m_nStyle, 1);
    EXPECT_TRUE(ctx.problems.empty());
}
