#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "library/PartLib.h"

namespace {

using Bytes = std::vector<BYTE>;

void Put16(Bytes& b, size_t at, unsigned v) {
    b[at] = static_cast<BYTE>(v & 0xFF);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
void Add(Bytes& b, std::initializer_list<int> v) {
    for (int x : v)
        b.push_back(static_cast<BYTE>(x));
}
void Add16(Bytes& b, unsigned v) {
    Add(b, {static_cast<int>(v & 0xFF), static_cast<int>(v >> 8)});
}
void Add32(Bytes& b, uint32_t v) {
    Add16(b, v & 0xFFFF);
    Add16(b, v >> 16);
}

// A library assembled by hand, offsets worked out on paper:
//   54 name table (3 x u32)      66 entry table (3 x u16)
//   72 component area: A at 0 (24 bytes), B at 24 (28 bytes)
//  124 bitmap table (1 entry)   130 bitmap area (21 x 2 bitmap)
//  140 string area: 0 "IC", 3 "-", 5 [3]"A\B", 9 [FF]"CLK", 14 [1]"Q",
//      16 "NAND", 21 "NAND2", 27 "DUAL"; the file ends at 172.
// NAND and NAND2 share component A; DUAL has two blocks.
Bytes GoldenImage() {
    Bytes b;
    for (char c : std::string("LIB FOR RZ000\x1A"))
        b.push_back(static_cast<BYTE>(c));
    Add(b, {0x55, 0xAA}); // not checked
    Add16(b, 3);
    for (uint32_t off : {54u, 66u, 72u, 124u, 130u, 140u})
        Add32(b, off);
    b.resize(54, 0);
    Add32(b, 16);
    Add32(b, 21);
    Add32(b, 27); // names
    Add16(b, 0);
    Add16(b, 0);
    Add16(b, 24); // components
    // Component A: 4 x 3, 1 block, prefix "IC", bitmap 0, pins left and right.
    Add(b, {4, 3, 1, 0, 0, 0});
    Add16(b, 0);
    Add16(b, 0);
    Add16(b, 0x8000 | 0x2000 | 2);
    Add16(b, 0x0002);
    Add16(b, 5);
    Add16(b, 0x0401); // left 2, "A\B", A1
    Add16(b, 0x0205);
    Add16(b, 0xFFFF);
    Add16(b, 0x2400); // right 5, no name, I0
    // Component B: 2 x 2, 2 blocks, prefix "-", no bitmap, pins top and bottom.
    Add(b, {2, 2, 2, 0, 0, 0});
    Add16(b, 3);
    Add16(b, 0xFFFF);
    Add16(b, 0x4000 | 0x1000 | 2);
    Add16(b, 0x0105);
    Add16(b, 9);
    Add16(b, 0x0003);
    Add16(b, 0x8004); // top 5, CLK, +3 -4
    Add16(b, 0xD305);
    Add16(b, 14);
    Add16(b, 0x3C00);
    Add16(b, 0x0000); // bottom 5 NCS, Q, O0 0
    Add16(b, 0);
    Add(b, {0, 0, 0, 0}); // bitmap table
    Add16(b, 21);
    Add16(b, 2);
    Add(b, {0xF0, 0x0F, 0xA8, 0x80, 0x00, 0x08});
    for (const char* s : {"IC", "-"}) {
        b.insert(b.end(), s, s + std::strlen(s) + 1);
    }
    Add(b, {3, 'A', '\\', 'B'});
    Add(b, {0xFF, 'C', 'L', 'K', 0});
    Add(b, {1, 'Q'});
    for (const char* s : {"NAND", "NAND2", "DUAL"})
        b.insert(b.end(), s, s + std::strlen(s) + 1);
    return b;
}

int Read(const Bytes& image, CPartLib& lib) {
    // An exact-size copy, so any read past the data trips the sanitizer.
    std::unique_ptr<BYTE[]> exact(new BYTE[image.size() ? image.size() : 1]);
    if (!image.empty()) std::memcpy(exact.get(), image.data(), image.size());
    return lib.ReadBinary(exact.get(), image.size());
}

TEST(BinaryLibrary, HandAssembledImageReadsEveryField) {
    Bytes image = GoldenImage();
    ASSERT_EQ(image.size(), 172u);
    CPartLib lib;
    ASSERT_EQ(Read(image, lib), 1);
    ASSERT_EQ(lib.GetCount(), 3);
    CPartIndex* nand = lib.GetEntry(0);
    CPartIndex* alias = lib.GetEntry(1);
    CPartIndex* dual = lib.GetEntry(2);
    EXPECT_EQ(lib.GetEntry(3), nullptr);
    EXPECT_EQ(nand->GetName(), "NAND");
    EXPECT_EQ(alias->GetName(), "NAND2");
    // Equal entry-table values: one shared component, the same pin objects.
    EXPECT_EQ(nand->GetInfo(), alias->GetInfo());
    EXPECT_NE(nand->GetInfo(), dual->GetInfo());

    EXPECT_EQ(nand->GetRefPrefix(), "IC");
    EXPECT_EQ(nand->GetSize(), CSize(4, 3));
    EXPECT_EQ(nand->GetSideFlags(), 1 | 4);
    EXPECT_EQ(nand->GetPinType(0), 0x00000002u);
    EXPECT_EQ(nand->GetPinType(1), 0x00020005u); // right side, offset 5
    EXPECT_EQ(nand->GetPinType(2), 0xFFFFFFFFu);
    EXPECT_EQ(nand->GetPinType(-1), 0xFFFFFFFFu);
    EXPECT_EQ(std::string(nand->GetPinName(0)), std::string("A") + static_cast<char>('B' | 0x80));
    EXPECT_EQ(nand->GetPinName(1), nullptr);
    EXPECT_STREQ(nand->GetPinNumber(0, 0), "+A1");
    EXPECT_STREQ(nand->GetPinNumber(1, 0), "+I0"); // the program writes letter and 0
    EXPECT_EQ(nand->GetPinNumber(0, 1), nullptr);

    // 21 pixels: 3 bytes a row in the file, 4 in memory, padding cleared.
    const PartBitmap* bm = nand->GetBitmap();
    ASSERT_NE(bm, nullptr);
    EXPECT_EQ(bm->width, 21);
    EXPECT_EQ(bm->height, 2);
    EXPECT_EQ(bm->RowBytes(), 4);
    EXPECT_EQ(bm->bits, (std::vector<BYTE>{0xF0, 0x0F, 0xA8, 0x00, 0x80, 0x00, 0x08, 0x00}));

    EXPECT_EQ(dual->GetRefPrefix(), "-");
    EXPECT_EQ(dual->GetBlockCount(), 2);
    EXPECT_EQ(dual->GetSideFlags(), 2 | 8);
    EXPECT_EQ(dual->GetBitmap(), nullptr);
    EXPECT_EQ(dual->GetPinType(0), 0x00010005u); // top, offset 5
    EXPECT_EQ(dual->GetPinType(1), 0xD0030005u); // bottom, offset 5, N C S
    EXPECT_STREQ(dual->GetPinName(0), "CLK");
    EXPECT_STREQ(dual->GetPinNumber(0, 0), "+3");
    EXPECT_STREQ(dual->GetPinNumber(0, 1), "-4");
    EXPECT_STREQ(dual->GetPinNumber(1, 0), "+O0");
    EXPECT_STREQ(dual->GetPinNumber(1, 1), "+0");

    char small[3];
    EXPECT_STREQ(dual->GetName(small, sizeof small), "DU");
    EXPECT_STREQ(nand->GetRefPrefix(small, sizeof small), "IC");
}

TEST(BinaryLibrary, NetlistGeneratorReadsLetterPinZeroAsTheLetter) {
    CPartLib::SetLetterPinZeroAlone(true);
    CPartLib lib;
    int ok = Read(GoldenImage(), lib);
    CPartLib::SetLetterPinZeroAlone(false);
    ASSERT_EQ(ok, 1);
    EXPECT_STREQ(lib.GetEntry(0)->GetPinNumber(1, 0), "+I");
    EXPECT_STREQ(lib.GetEntry(2)->GetPinNumber(1, 0), "+O");
    EXPECT_STREQ(lib.GetEntry(2)->GetPinNumber(1, 1), "+0"); // no letter: the number
    EXPECT_STREQ(lib.GetEntry(0)->GetPinNumber(0, 0), "+A1");
}

TEST(BinaryLibrary, PinNameForms) {
    // The length byte of NAND's first pin name (string area 5 = file 145).
    struct Case {
        int length;
        std::string name;
    } cases[] = {
        {0x00, ""},  {0x01, "A"},
        {0x02, "A"}, // a backslash with nothing after it inside the name is dropped
        {0x80, ""},  // 0x80..0xFE: empty
        {0xFE, ""},
    };
    for (const Case& c : cases) {
        Bytes image = GoldenImage();
        image[145] = static_cast<BYTE>(c.length);
        CPartLib lib;
        ASSERT_EQ(Read(image, lib), 1) << c.length;
        ASSERT_NE(lib.GetEntry(0)->GetPinName(0), nullptr);
        EXPECT_EQ(lib.GetEntry(0)->GetPinName(0), c.name) << c.length;
    }
}

TEST(BinaryLibrary, LongCountedNameIsCutTo63) {
    Bytes image = GoldenImage();
    // Move NAND's first pin name to the end: length 100, 100 characters.
    Put16(image, 72 + 12 + 2, static_cast<unsigned>(image.size() - 140));
    image.push_back(100);
    for (int i = 0; i < 100; ++i)
        image.push_back(static_cast<BYTE>('a' + i % 26));
    CPartLib lib;
    ASSERT_EQ(Read(image, lib), 1);
    EXPECT_EQ(std::string(lib.GetEntry(0)->GetPinName(0)).size(), 63u);
}

TEST(BinaryLibrary, EmptyBitmapCountsAsNone) {
    Bytes image = GoldenImage();
    Put16(image, 130, 0); // width 0
    CPartLib lib;
    ASSERT_EQ(Read(image, lib), 1);
    EXPECT_EQ(lib.GetEntry(0)->GetBitmap(), nullptr);
}

TEST(BinaryLibrary, CorruptFilesAreRefused) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"shorter than the signature", [](Bytes& b) { b.resize(15); }},
        {"wrong signature", [](Bytes& b) { b[3] = 'X'; }},
        {"signature without 0x1A", [](Bytes& b) { b[13] = 0; }},
        {"header cut short", [](Bytes& b) { b.resize(53); }},
        {"no body", [](Bytes& b) { b.resize(54); }},
        {"body of 3 bytes", [](Bytes& b) { b.resize(57); }},
        {"entry count 0", [](Bytes& b) { Put16(b, 16, 0); }},
        {"huge entry count", [](Bytes& b) { Put16(b, 16, 0xFFFF); }},
        {"name table past the end", [](Bytes& b) { Put32(b, 18, 1000); }},
        {"name table inside the header", [](Bytes& b) { Put32(b, 18, 10); }},
        {"entry table past the end", [](Bytes& b) { Put32(b, 22, 170); }},
        {"string area past the end", [](Bytes& b) { Put32(b, 38, 0xFFFFFFF0u); }},
        {"name offset past the end", [](Bytes& b) { Put32(b, 54, 0xFFFFFFF0u); }},
        {"name without terminator", [](Bytes& b) { b.resize(171); }},
        {"entry without component (0xFFFF)", [](Bytes& b) { Put16(b, 66, 0xFFFF); }},
        {"component past the end", [](Bytes& b) { Put16(b, 70, 0x1000); }},
        {"component header cut by the end", [](Bytes& b) { Put16(b, 70, 95); }},
        {"huge pin count", [](Bytes& b) { Put16(b, 72 + 24 + 10, 0x0FFF); }},
        {"huge block count", [](Bytes& b) { b[72 + 24 + 2] = 255; }},
        {"prefix past the end", [](Bytes& b) { Put16(b, 72 + 6, 0x1000); }},
        {"bitmap index past its table", [](Bytes& b) { Put16(b, 72 + 8, 5); }},
        {"bitmap offset past the end", [](Bytes& b) { Put16(b, 124, 0x4000); }},
        {"bitmap rows past the end", [](Bytes& b) { Put16(b, 132, 0x7FFF); }},
        {"pin name past the end", [](Bytes& b) { Put16(b, 72 + 12 + 2, 0x2000); }},
        {"counted pin name running past the end",
         [](Bytes& b) { Put16(b, 72 + 24 + 12 + 8 + 2, 27); }}, // "DUAL": length 'D'
        {"terminated pin name running past the end",
         [](Bytes& b) {
             Put16(b, 72 + 24 + 12 + 8 + 2, static_cast<unsigned>(b.size() - 140));
             Add(b, {0xFF, 'X', 'Y'});
         }},
    };
    for (const Case& c : cases) {
        Bytes image = GoldenImage();
        c.damage(image);
        CPartLib lib;
        EXPECT_EQ(Read(image, lib), 0) << c.what;
    }
}

// Records that share their bytes: entries naming components one byte apart
// inside one component record of 4095 pins with 255 blocks each (2.1 MB of
// 0xFF).  Read alone that record is a part of 1 million pin numbers; read
// again at each offset it would ask for tens of gigabytes, and the file is
// refused instead.
TEST(BinaryLibrary, OverlappingRecordsAreBoundedByTheDataThere) {
    auto image = [](unsigned entries) {
        const size_t names = 54, table = names + 4 * entries, strings = table + 2 * entries;
        const size_t comps = strings + 0x10000; // a NUL at every string offset
        const size_t record = 12 + 4095 * (4 + 2 * 255);
        Bytes b(comps + entries + record, 0);
        const std::string sig = "LIB FOR RZ000\x1A";
        std::copy(sig.begin(), sig.end(), b.begin());
        Put16(b, 16, entries);
        Put32(b, 18, static_cast<uint32_t>(names));
        Put32(b, 22, static_cast<uint32_t>(table));
        Put32(b, 26, static_cast<uint32_t>(comps));
        Put32(b, 30, static_cast<uint32_t>(strings));
        Put32(b, 34, static_cast<uint32_t>(strings));
        Put32(b, 38, static_cast<uint32_t>(strings));
        for (unsigned i = 0; i < entries; ++i)
            Put16(b, table + 2 * i, i); // names at 0: empty
        // Width, height and blocks 255, prefix at 0xFFFF, no bitmap, 4095
        // pins, pins without names: every field reads 0xFF bytes.
        std::fill(b.begin() + static_cast<long>(comps), b.end(), 0xFF);
        return b;
    };
    CPartLib one;
    ASSERT_EQ(Read(image(1), one), 1);
    ASSERT_EQ(one.GetCount(), 1);
    EXPECT_EQ(one.GetEntry(0)->GetPinCount(), 4095);
    EXPECT_EQ(one.GetEntry(0)->GetBlockCount(), 255);
    EXPECT_STREQ(one.GetEntry(0)->GetPinNumber(4094, 254), "-_511"); // letter 31, 511, hidden
    CPartLib many;
    EXPECT_EQ(Read(image(1000), many), 0);
}

} // namespace
