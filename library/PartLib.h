// The in-memory model of a part library: index entries (CPartIndex) that
// name components (CPartInfo) with their pins (CPin) and symbol bitmaps, the
// symbol patterns of text libraries (CPtn), and the library object (CPartLib)
// that loads a binary or a text library file into that model.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fw/core/CObject.h"
#include "fw/core/types.h"
#include "schematic/PelkPartEntry.h"

// A symbol bitmap: width pixels by height rows, each row padded to a
// multiple of 16 pixels (RowBytes), top row first, leftmost pixel in the most
// significant bit of a row's first byte, 1 for ink.
struct PartBitmap {
    int width = 0;
    int height = 0;
    std::vector<BYTE> bits; // height * RowBytes() bytes

    static int RowBytesFor(int width) { return ((width + 15) / 16) * 2; }
    int RowBytes() const { return RowBytesFor(width); }
    const BYTE* Row(int r) const { return bits.data() + static_cast<size_t>(r) * RowBytes(); }
    BYTE* Row(int r) { return bits.data() + static_cast<size_t>(r) * RowBytes(); }
    bool Pixel(int c, int r) const { return (Row(r)[c / 8] >> (7 - c % 8)) & 1; }
    // A cleared bitmap of the given size.
    static std::unique_ptr<PartBitmap> Make(int width, int height);
};

// Bits of a pin type word.
constexpr DWORD kPinOffsetMask = 0x000000FF;
constexpr int kPinSideShift = 16;
constexpr DWORD kPinSideMask = 0x00030000;
constexpr DWORD kPinAttrS = 0x10000000;
constexpr DWORD kPinAttrC = 0x40000000;
constexpr DWORD kPinAttrN = 0x80000000;
constexpr int kPinSideLeft = 0, kPinSideTop = 1, kPinSideRight = 2, kPinSideBottom = 3;
inline int PinSide(DWORD type) {
    return static_cast<int>((type & kPinSideMask) >> kPinSideShift);
}
inline int PinOffset(DWORD type) {
    return static_cast<int>(type & kPinOffsetMask);
}

// Pin names keep at most this many characters.
constexpr size_t kMaxPinName = 255;
// Block count limits of a component.
constexpr int kMaxBlockCount = 256;

class CPin {
  public:
    DWORD m_type = 0;

    // Allocates n empty number slots; only on a pin that has none yet.
    bool AllocNumbers(int n);
    int GetNumberCount() const { return static_cast<int>(m_numbers.size()); }
    // Stores the text with a backslash before a character marking that
    // character (high bit set), at most kMaxPinName characters.  A trailing
    // backslash with nothing after it is dropped.
    void SetName(const char* text, size_t length);
    // The stored name, or null when the pin has none.
    const char* GetName() const { return m_name ? m_name->c_str() : nullptr; }
    // Stores the number text of a block after its mark, '+' shown, '-' hidden.
    bool SetNumber(int block, bool shown, const char* text, size_t length);
    // The number string of the block with its mark, or null.
    const char* GetNumber(int block) const;

  private:
    std::optional<std::string> m_name;
    std::vector<std::optional<std::string>> m_numbers;
};

// A named symbol pattern of a text library.
class CPtn {
  public:
    CPtn() = default;
    CPtn(std::string name, int width, int height, std::unique_ptr<PartBitmap> bitmap)
        : m_name(std::move(name)), m_width(width), m_height(height), m_bitmap(std::move(bitmap)) {}
    virtual ~CPtn() = default;

    std::string m_name;
    int m_width = 21;
    int m_height = 21;
    std::unique_ptr<PartBitmap> m_bitmap;
};

// One component.  Aliases share it; the library owns it.
class CPartInfo : public CObject {
    DECLARE_DYNAMIC(CPartInfo)
  public:
    std::string m_refPrefix = "U";
    int m_width = 0; // grid units of 10 pixels
    int m_height = 0;
    int m_blockCount = 1;
    std::unique_ptr<PartBitmap> m_bitmap; // binary libraries
    const CPtn* m_pattern = nullptr;      // text libraries
    int m_sideFlags = 0;                  // 1 left, 2 top, 4 right, 8 bottom
    std::vector<std::unique_ptr<CPin>> m_pins;

    int GetPinCount() const { return static_cast<int>(m_pins.size()); }
    const PartBitmap* GetBitmap() const {
        if (m_bitmap) return m_bitmap.get();
        return m_pattern ? m_pattern->m_bitmap.get() : nullptr;
    }
};

// One index entry: a part name and the component it names.
class CPartIndex : public PelkPartEntry {
  public:
    CPartIndex(std::string name, CPartInfo* info) : m_name(std::move(name)), m_info(info) {}

    // Copies the name into buf (cut to size - 1 bytes, always terminated)
    // and returns buf; with no buffer returns the stored string.
    const char* GetName(char* buf, size_t size) const;
    const char* GetRefPrefix(char* buf, size_t size) const;
    int GetBlockCount() const { return m_info ? m_info->m_blockCount : 0; }
    const PartBitmap* GetBitmap() const { return m_info ? m_info->GetBitmap() : nullptr; }
    // Name of pin i, or null out of range or when the pin has none.
    const char* GetPinName(int i) const;
    // Number string of pin i for the block (mark included), or null.
    const char* GetPinNumber(int i, int block) const;
    CPartInfo* GetInfo() const { return m_info; }
    const std::string& Name() const { return m_name; }

    // PelkPartEntry
    std::string GetName() const override { return m_name; }
    std::string GetRefPrefix() const override { return m_info ? m_info->m_refPrefix : "U"; }
    CSize GetSize() const override;
    int GetSideFlags() const override { return m_info ? m_info->m_sideFlags : 0; }
    int GetPinCount() const override { return m_info ? m_info->GetPinCount() : 0; }
    // The type word of pin i, 0xFFFFFFFF without a component or out of range.
    DWORD GetPinType(int i) const override;

  private:
    std::string m_name;
    CPartInfo* m_info;
};

// One loaded library file.
class CPartLib {
  public:
    CPartLib() = default;
    CPartLib(const CPartLib&) = delete;
    CPartLib& operator=(const CPartLib&) = delete;

    // Loads the file: ".ZPT" (any case) as a text library, anything else as
    // a binary one.  A library loads once; a second load fails quietly.  On
    // failure shows 'Failed to read File "%1". ' unless quiet.  buffer, when
    // given, is reused for the file's bytes.
    int Load(const char* path, std::vector<BYTE>* buffer = nullptr, int quiet = 0);

    // The readers on data in memory; used by Load and by tests.  A binary
    // image is the whole file, signature included.  Both fail (0) on any
    // fault and keep what they read so far; the caller deletes the library.
    int ReadBinary(const BYTE* data, size_t size);
    int ReadTextImage(std::string_view text);
    // Reads the text library file at path (Load does this for ".ZPT").
    int ReadText(const char* path);

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CPartIndex* GetEntry(int i) const;
    const std::string& GetPath() const { return m_path; }
    const std::vector<std::unique_ptr<CPtn>>& GetPatterns() const { return m_patterns; }

    // The entry that the part selection dialog last confirmed.
    int m_nLastChosen = 0;

    // How a binary pin number with a letter and the number 0 reads: "A0"
    // (the program) or "A" alone (the netlist generator, whose output pin O
    // must read as O).
    static void SetLetterPinZeroAlone(bool alone);
    static bool GetLetterPinZeroAlone();

    // Largest library file read (either form).
    static constexpr size_t kMaxFileSize = 16u << 20;

  private:
    friend class TextLibraryReader;
    friend class BinaryLibraryReader;

    std::string m_path;
    std::vector<std::unique_ptr<CPartIndex>> m_entries;
    std::vector<std::unique_ptr<CPartInfo>> m_components;
    std::vector<std::unique_ptr<CPtn>> m_patterns;
};

// Whether a path names a text library (extension ".ZPT", any case).
bool IsTextLibraryPath(std::string_view path);
