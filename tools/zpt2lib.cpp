// zpt2lib: compiles a text part library (.ZPT) into the binary part library
// form, the form in which the standard library VMCMP1.LIB ships.
//
//   zpt2lib SOURCE.ZPT OUTPUT.LIB
//
// The source is read with the program's own text library reader, so the
// binary library holds exactly the parts the program sees in the source.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fw/core/CFile.h"
#include "library/BinaryLibraryFormat.h"
#include "library/LibraryFile.h"
#include "library/PartLib.h"

using namespace BinaryLibraryFormat;

namespace {

// Thrown by Fit16 and Compile when the library can't be expressed in the binary form. main catches
// it, puts the source path before the text and returns 1.
struct Fail {
    std::string what;
};

// Writes the low 16 bits of x, low byte first, over bytes that must already exist: v needs at
// least at + 2 of them. Append16 is the variant that grows the vector.
void Put16(std::vector<BYTE>& v, size_t at, unsigned x) {
    v[at] = static_cast<BYTE>(x & 0xFF);
    v[at + 1] = static_cast<BYTE>((x >> 8) & 0xFF);
}
void Put32(std::vector<BYTE>& v, size_t at, unsigned long x) {
    Put16(v, at, x & 0xFFFF);
    Put16(v, at + 2, (x >> 16) & 0xFFFF);
}
void Append16(std::vector<BYTE>& v, unsigned x) {
    v.push_back(static_cast<BYTE>(x & 0xFF));
    v.push_back(static_cast<BYTE>((x >> 8) & 0xFF));
}
// Guards every 16-bit offset or index. kNoEntry itself is refused too, because in those fields it
// means "none". Only the start of an item is checked, so the last one may run past the limit.
unsigned Fit16(size_t x, const char* what) {
    if (x >= kNoEntry) throw Fail{std::string(what) + " lies beyond 64 KiB of its area"};
    return static_cast<unsigned>(x);
}

// Builds the areas separately, then joins them behind the header. Components, bitmaps and strings
// are filled in one pass, since a component stores offsets into the others.
std::vector<BYTE> Compile(const CPartLib& lib) {
    const int count = lib.GetCount();
    if (count < 1 || count > 0xFFFF) throw Fail{"the library must hold 1 to 65535 entries"};

    std::vector<BYTE> comps, bmTable, bmArea, strings;
    std::map<const CPartInfo*, unsigned> compOffset;
    std::map<const PartBitmap*, unsigned> bitmapIndex;
    std::map<std::string, unsigned> stringOffset;

    // Equal strings share one zero-terminated copy; a repeat returns the earlier offset.
    auto addString = [&](const std::string& s) {
        auto it = stringOffset.find(s);
        if (it != stringOffset.end()) return it->second;
        unsigned at = Fit16(strings.size(), "a string");
        strings.insert(strings.end(), s.begin(), s.end());
        strings.push_back(0);
        stringOffset[s] = at;
        return at;
    };
    // Pin names have a form of their own, so they can't share addString's copies: a length byte
    // and the characters, or for a name longer than kMaxCountedName, 0xFF, the characters and a
    // closing zero.
    auto addPinName = [&](const char* name) {
        unsigned at = Fit16(strings.size(), "a pin name");
        size_t n = std::strlen(name);
        // Names are stored as the reader keeps them: marked characters keep
        // their high bit, which reads back the same.
        strings.push_back(n <= static_cast<size_t>(kMaxCountedName) ? static_cast<BYTE>(n) : 0xFF);
        strings.insert(strings.end(), name, name + n);
        if (n > static_cast<size_t>(kMaxCountedName)) strings.push_back(0);
        return at;
    };
    auto addBitmap = [&](const PartBitmap* bm) -> unsigned {
        if (!bm) return kNoEntry;
        auto it = bitmapIndex.find(bm);
        if (it != bitmapIndex.end()) return it->second;
        // The division gives the right index only while each table entry is kBitmapTableEntry
        // bytes long: here a 2-byte offset and 4 zero bytes.
        unsigned index = Fit16(bmTable.size() / kBitmapTableEntry, "a bitmap index");
        Append16(bmTable, Fit16(bmArea.size(), "a bitmap"));
        bmTable.insert(bmTable.end(), 4, 0);
        Append16(bmArea, static_cast<unsigned>(bm->width));
        Append16(bmArea, static_cast<unsigned>(bm->height));
        // Rows are packed to whole bytes: a width of 17 takes (17 + 7) / 8 = 3 bytes.
        const size_t fileRow = (static_cast<size_t>(bm->width) + 7) / 8;
        for (int r = 0; r < bm->height; ++r)
            bmArea.insert(bmArea.end(), bm->Row(r), bm->Row(r) + fileRow);
        bitmapIndex[bm] = index;
        return index;
    };

    std::vector<unsigned> entryComp(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const CPartIndex* e = lib.GetEntry(i);
        const CPartInfo* info = e->GetInfo();
        auto found = compOffset.find(info);
        // Entries that share one CPartInfo point to the same component, which is written only
        // once.
        if (found != compOffset.end()) {
            entryComp[static_cast<size_t>(i)] = found->second;
            continue;
        }
        if (info->m_width > 255 || info->m_height > 255 || info->m_blockCount > 255)
            throw Fail{e->Name() + ": size or block count does not fit a byte"};
        // The pin count shares a 16-bit word with the side flags, so it must stay within its mask.
        if (info->GetPinCount() > static_cast<int>(kFlagPinCountMask))
            throw Fail{e->Name() + ": too many pins"};
        unsigned at = Fit16(comps.size(), "a component");
        compOffset[info] = at;
        entryComp[static_cast<size_t>(i)] = at;
        // A component is 12 fixed bytes, then 4 bytes per pin plus 2 per block: 3 pins in 2 blocks
        // give 12 + 3 * 8 = 36 bytes.
        comps.push_back(static_cast<BYTE>(info->m_width));
        comps.push_back(static_cast<BYTE>(info->m_height));
        comps.push_back(static_cast<BYTE>(info->m_blockCount));
        comps.insert(comps.end(), 3, 0);
        Append16(comps, addString(info->m_refPrefix));
        Append16(comps, addBitmap(info->GetBitmap()));
        unsigned flags = static_cast<unsigned>(info->GetPinCount());
        if (info->m_sideFlags & 1) flags |= kFlagLeft;
        if (info->m_sideFlags & 2) flags |= kFlagTop;
        if (info->m_sideFlags & 4) flags |= kFlagRight;
        if (info->m_sideFlags & 8) flags |= kFlagBottom;
        Append16(comps, flags);
        for (const auto& pin : info->m_pins) {
            Append16(comps, PinFileType(pin->m_type));
            Append16(comps, pin->GetName() ? addPinName(pin->GetName()) : kNoEntry);
            for (int b = 0; b < info->m_blockCount; ++b) {
                const char* number = pin->GetNumber(b);
                // The first character is the mark and the rest the number: "-7" is passed on as
                // "7" with true, "+7" as "7" with false.
                auto file = number ? PinFileNumber(number + 1, number[0] == '-') : std::nullopt;
                if (!file) throw Fail{e->Name() + ": a pin number has no binary form"};
                Append16(comps, *file);
            }
        }
    }

    // Entry names go in after all prefixes and pin names. Their offsets are 32-bit and skip Fit16,
    // so a long name list can't push the 16-bit offsets out of range.
    std::vector<unsigned long> nameOffset(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        nameOffset[static_cast<size_t>(i)] = strings.size();
        const std::string& n = lib.GetEntry(i)->Name();
        strings.insert(strings.end(), n.begin(), n.end());
        strings.push_back(0);
    }

    std::vector<BYTE> file(kBodyOffset, 0);
    std::memcpy(file.data(), kSignature, kSignatureLength);
    Put16(file, kHdrEntryCount, static_cast<unsigned>(count));
    // Stores the current file size as the area's offset before appending it, so the call order
    // below is the file order. With 2 entries the name table takes 8 bytes and the entry table
    // starts at kBodyOffset + 8.
    auto area = [&](size_t header, const std::vector<BYTE>& bytes) {
        Put32(file, header, file.size());
        file.insert(file.end(), bytes.begin(), bytes.end());
    };
    std::vector<BYTE> names, entries;
    for (unsigned long off : nameOffset) {
        names.resize(names.size() + 4);
        Put32(names, names.size() - 4, off);
    }
    for (unsigned off : entryComp)
        Append16(entries, off);
    area(kHdrNameTable, names);
    area(kHdrEntryTable, entries);
    area(kHdrComponentArea, comps);
    area(kHdrBitmapTable, bmTable);
    area(kHdrBitmapArea, bmArea);
    area(kHdrStringArea, strings);
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zpt2lib SOURCE.ZPT OUTPUT.LIB\n");
        return 2;
    }
    std::vector<BYTE> text;
    CPartLib lib;
    if (!ReadLibraryFile(argv[1], CPartLib::kMaxFileSize, text) ||
        !lib.ReadTextImage(
            std::string_view(reinterpret_cast<const char*>(text.data()), text.size()))) {
        std::fprintf(stderr, "zpt2lib: %s is not a readable text part library\n", argv[1]);
        return 1;
    }
    try {
        // Compile finishes before the output is opened, so a library that fails to compile leaves
        // an existing output file as it was.
        std::vector<BYTE> out = Compile(lib);
        int err = 0;
        if (!fw::WriteFileSafely(argv[2], out.data(), out.size(), &err)) {
            std::fprintf(stderr, "zpt2lib: cannot write %s: %s\n", argv[2], std::strerror(err));
            return 1;
        }
    } catch (const Fail& f) {
        std::fprintf(stderr, "zpt2lib: %s: %s\n", argv[1], f.what.c_str());
        return 1;
    }
    return 0;
}
