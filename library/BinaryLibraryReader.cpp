// The binary part library reader.  The file is never trusted: every table,
// record, string and bitmap is checked to lie inside the file before it is
// read, and a file with any item outside it is refused.  Records may share
// bytes (aliases share a component, components may share a prefix or a
// bitmap), so what the reader builds is bounded as a whole: a file that
// would make far more of names, pins and bitmaps than its size could
// describe is refused, never read into unbounded memory.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "library/BinaryLibraryFormat.h"
#include "library/PartLib.h"

using namespace BinaryLibraryFormat;

class BinaryLibraryReader {
  public:
    BinaryLibraryReader(CPartLib& lib, const BYTE* data, size_t size)
        : m_lib(lib), m_data(data), m_size(size) {}
    int Read();

  private:
    bool Has(size_t offset, size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    // Body positions: file offsets below the header are not part of it.
    bool InBody(size_t offset, size_t count) const {
        return offset >= kBodyOffset && Has(offset, count);
    }
    unsigned U8(size_t o) const { return m_data[o]; }
    unsigned U16(size_t o) const { return m_data[o] | (m_data[o + 1] << 8); }
    unsigned long U32(size_t o) const {
        return static_cast<unsigned long>(U16(o)) | (static_cast<unsigned long>(U16(o + 2)) << 16);
    }
    // A NUL-terminated string at the file offset; false when it does not end
    // inside the file.
    bool CString0(size_t offset, std::string& out) const;
    bool ReadComponent(size_t record, CPartInfo& info);
    bool ReadBitmap(unsigned index, CPartInfo& info);
    bool ReadPinName(unsigned offset, CPin& pin);

    // Takes n bytes from what this library may build; false when spent.
    bool Spend(size_t n) {
        if (n > m_budget) return false;
        m_budget -= n;
        return true;
    }

    CPartLib& m_lib;
    const BYTE* m_data;
    size_t m_size;
    size_t m_names = 0, m_entriesTable = 0, m_comps = 0, m_bmTable = 0, m_bmArea = 0, m_strings = 0;
    // What the library may build: many times more than a compiled library
    // makes of its own size (its strings and bitmaps shared), far less than
    // overlapping records could ask for.
    size_t m_budget = (1u << 20) + 32 * m_size;
};

namespace {
// Memory an object of the model takes besides its text or bits.
constexpr size_t kEntryCost = 64, kComponentCost = 128, kPinCost = 96, kNumberCost = 40;
} // namespace

bool BinaryLibraryReader::CString0(size_t offset, std::string& out) const {
    if (!InBody(offset, 1)) return false;
    const void* nul = std::memchr(m_data + offset, 0, m_size - offset);
    if (!nul) return false;
    out.assign(reinterpret_cast<const char*>(m_data + offset),
               static_cast<const BYTE*>(nul) - (m_data + offset));
    return true;
}

int BinaryLibraryReader::Read() {
    if (m_size < kSignatureCheckLength || std::memcmp(m_data, kSignature, kSignatureLength) != 0)
        return 0;
    if (m_size < kBodyOffset) return 0; // header short
    const unsigned count = U16(kHdrEntryCount);
    if (count == 0) return 0;
    if (m_size - kBodyOffset < 4) return 0; // no body
    m_names = U32(kHdrNameTable);
    m_entriesTable = U32(kHdrEntryTable);
    m_comps = U32(kHdrComponentArea);
    m_bmTable = U32(kHdrBitmapTable);
    m_bmArea = U32(kHdrBitmapArea);
    m_strings = U32(kHdrStringArea);
    if (!InBody(m_names, 4ul * count) || !InBody(m_entriesTable, 2ul * count)) return 0;

    // Entry names.
    std::vector<unsigned> compOffsets(count);
    std::vector<std::string> names(count);
    for (unsigned i = 0; i < count; ++i) {
        unsigned long rel = U32(m_names + 4ul * i);
        if (rel > m_size || !CString0(m_strings + rel, names[i])) return 0;
        if (!Spend(kEntryCost + names[i].size())) return 0;
        compOffsets[i] = U16(m_entriesTable + 2ul * i);
        // An entry without a component would be a name that places nothing.
        if (compOffsets[i] == kNoEntry) return 0;
    }
    // Components, shared by the entries with equal entry-table values.
    std::unordered_map<unsigned, CPartInfo*> byOffset;
    for (unsigned i = 0; i < count; ++i) {
        CPartInfo*& p = byOffset[compOffsets[i]];
        if (!p) {
            auto info = std::make_unique<CPartInfo>();
            if (!ReadComponent(m_comps + compOffsets[i], *info)) return 0;
            p = info.get();
            m_lib.m_components.push_back(std::move(info));
        }
        m_lib.m_entries.push_back(std::make_unique<CPartIndex>(names[i], p));
    }
    return 1;
}

bool BinaryLibraryReader::ReadComponent(size_t rec, CPartInfo& info) {
    if (!InBody(rec, kCompPins)) return false;
    info.m_width = static_cast<int>(U8(rec + kCompWidth));
    info.m_height = static_cast<int>(U8(rec + kCompHeight));
    info.m_blockCount = static_cast<int>(U8(rec + kCompBlocks));
    if (!CString0(m_strings + U16(rec + kCompPrefix), info.m_refPrefix)) return false;
    if (!Spend(kComponentCost + info.m_refPrefix.size())) return false;
    unsigned bitmap = U16(rec + kCompBitmap);
    if (bitmap != kNoEntry && !ReadBitmap(bitmap, info)) return false;
    unsigned flags = U16(rec + kCompFlags);
    info.m_sideFlags = ((flags & kFlagLeft) ? 1 : 0) | ((flags & kFlagTop) ? 2 : 0) |
                       ((flags & kFlagRight) ? 4 : 0) | ((flags & kFlagBottom) ? 8 : 0);
    const size_t pinCount = flags & kFlagPinCountMask;
    const size_t pinSize = 4 + 2 * static_cast<size_t>(info.m_blockCount);
    if (!InBody(rec + kCompPins, pinCount * pinSize)) return false;
    const size_t blocks = static_cast<size_t>(info.m_blockCount);
    for (size_t i = 0; i < pinCount; ++i) {
        size_t p = rec + kCompPins + i * pinSize;
        if (!Spend(kPinCost + blocks * kNumberCost)) return false;
        auto pin = std::make_unique<CPin>();
        pin->AllocNumbers(info.m_blockCount);
        pin->m_type = PinTypeWord(U16(p));
        unsigned nameOffset = U16(p + 2);
        if (nameOffset != kNoEntry && !ReadPinName(nameOffset, *pin)) return false;
        for (int b = 0; b < info.m_blockCount; ++b) {
            unsigned number = U16(p + 4 + 2 * static_cast<size_t>(b));
            std::string text = PinNumberText(number, CPartLib::GetLetterPinZeroAlone());
            pin->SetNumber(b, !(number & kPinNumberHidden), text.data(), text.size());
        }
        info.m_pins.push_back(std::move(pin));
    }
    return true;
}

bool BinaryLibraryReader::ReadBitmap(unsigned index, CPartInfo& info) {
    size_t entry = m_bmTable + 6ul * index;
    if (!InBody(entry, kBitmapTableEntry)) return false;
    size_t bm = m_bmArea + U16(entry);
    if (!InBody(bm, 4)) return false;
    int w = static_cast<int>(U16(bm)), h = static_cast<int>(U16(bm + 2));
    if (w == 0 || h == 0) return true; // counts as no bitmap
    const size_t fileRow = (static_cast<size_t>(w) + 7) / 8;
    if (!InBody(bm + 4, fileRow * static_cast<size_t>(h))) return false;
    if (!Spend(static_cast<size_t>(PartBitmap::RowBytesFor(w)) * static_cast<size_t>(h)))
        return false;
    auto bitmap = PartBitmap::Make(w, h);
    for (int r = 0; r < h; ++r)
        std::memcpy(bitmap->Row(r), m_data + bm + 4 + fileRow * static_cast<size_t>(r), fileRow);
    info.m_bitmap = std::move(bitmap);
    return true;
}

bool BinaryLibraryReader::ReadPinName(unsigned offset, CPin& pin) {
    size_t at = m_strings + offset;
    if (!InBody(at, 1)) return false;
    const int length = static_cast<signed char>(U8(at));
    const char* chars = reinterpret_cast<const char*>(m_data + at + 1);
    size_t n = 0;
    if (length == -1) {
        const void* nul = std::memchr(chars, 0, m_size - at - 1);
        if (!nul) return false;
        n = static_cast<size_t>(static_cast<const char*>(nul) - chars);
    } else if (length >= 0) {
        n = static_cast<size_t>(length > kMaxCountedName ? kMaxCountedName : length);
        if (!Has(at + 1, n)) return false;
    }
    if (!Spend(std::min(n, kMaxPinName))) return false;
    pin.SetName(chars, n);
    return true;
}

int CPartLib::ReadBinary(const BYTE* data, size_t size) {
    if (!data) return 0;
    return BinaryLibraryReader(*this, data, size).Read();
}
