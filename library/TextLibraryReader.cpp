// The text part library reader (".ZPT").  The end of the input, and a
// broken "%" escape (which reads as the end of the input), close the blocks
// that are open as their closing tokens would, except inside a symbol bitmap
// or a block being skipped.  Sizes are bounded by what a schematic can hold
// and what a library may allocate, so a small file cannot ask for unbounded
// memory; names are looked up through indexes, so long alias chains read in
// linear time.
#include <cstring>
#include <unordered_map>

#include "fw/core/crt.h"
#include "library/PartLib.h"
#include "library/TokenReader.h"

namespace {

constexpr const char* kTextSignature = "+PELK3_LIB_V.1.0";
// A symbol bitmap holds its width and height in 16 bits.
constexpr int kMaxPatternPixels = 0xFFFF;
// A placed part is 10 x units + 1 pixels wide, and schematic coordinates
// are 16-bit: a wider part could not be placed or saved.
constexpr int kMaxGridUnits = 3276;
// A component has at most as many pins as the binary form can hold.
constexpr int kMaxPins = 0x0FFF;
// What one library may allocate for bitmaps and pin number slots, so a small
// file cannot ask for unbounded memory.
constexpr size_t kMaxBitmapBytes = 64u << 20;
constexpr size_t kMaxNumberSlots = 1u << 20;

// A key token "K:value" with at least one character on each side of the
// first colon.
bool SplitKey(const std::string& token, std::string& key, std::string& value) {
    size_t colon = token.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == token.size()) return false;
    key = token.substr(0, colon);
    value = token.substr(colon + 1);
    return true;
}

int Decimal(const std::string& s) {
    return VAtoi(s.c_str());
}

int NibbleOf(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return (u >= 64 && u <= 79) ? u - 64 : -1;
}

} // namespace

class TextLibraryReader {
  public:
    TextLibraryReader(CPartLib& lib, std::string_view text) : m_lib(lib), m_tokens(text) {}
    int Read();

  private:
    // Each block reader is called after its opening token and returns at its
    // closing token; false fails the library.
    bool ReadPtnBlock();
    bool ReadCompBlock();
    std::unique_ptr<CPin> ReadPinBlock(int blockCount);
    bool ReadAliasBlock();
    std::unique_ptr<PartBitmap> ReadBmpBlock(int width, int height);
    // Reads the next token inside a block: false at the end of the input or
    // at a broken escape, which counts as the end of the input.
    bool Next(std::string& token) { return m_tokens.Read(token) >= 0; }
    // Skips an unknown block; false when the input ends first.
    bool Skip(const std::string& opening) {
        return m_tokens.SkipBlock("-" + opening.substr(1)) == 0;
    }
    // Appends an index entry and indexes its name (the first entry of a
    // name is the one aliases and lookups find).
    void AddEntry(const std::string& name, CPartInfo* info);
    bool FinishComponent(std::unique_ptr<CPartInfo> info, const std::string& name,
                         const std::string& prefix, const std::string& pattern, int x, int y,
                         int b);
    void FinishPattern(const std::string& name, int x, int y, std::unique_ptr<PartBitmap> bitmap);
    void FinishAlias(const std::string& name, const std::string& alias);

    CPartLib& m_lib;
    TokenReader m_tokens;
    size_t m_bitmapBytes = 0;
    size_t m_numberSlots = 0;
    std::unordered_map<std::string, CPartInfo*> m_entryByName;
    std::unordered_map<std::string, const CPtn*> m_patternByName;
};

void TextLibraryReader::AddEntry(const std::string& name, CPartInfo* info) {
    m_lib.m_entries.push_back(std::make_unique<CPartIndex>(name, info));
    m_entryByName.emplace(name, info);
}

int TextLibraryReader::Read() {
    std::string token;
    if (m_tokens.Read(token) < 0 || token != kTextSignature) return 0;
    for (;;) {
        if (m_tokens.Read(token) < 0) return 1; // the end, or a broken escape
        bool ok = true;
        if (token == "+PTN")
            ok = ReadPtnBlock();
        else if (token == "+COMP")
            ok = ReadCompBlock();
        else if (token == "+ALIAS")
            ok = ReadAliasBlock();
        else if (!token.empty() && token[0] == '+')
            ok = Skip(token);
        if (!ok) return 0;
    }
}

bool TextLibraryReader::ReadPtnBlock() {
    std::string name, token, key, value;
    int x = 0, y = 0;
    std::unique_ptr<PartBitmap> bitmap;
    while (Next(token)) {
        if (SplitKey(token, key, value)) {
            if (key == "N")
                name = value;
            else if (key == "X")
                x = Decimal(value);
            else if (key == "Y")
                y = Decimal(value);
            if (x > kMaxPatternPixels || y > kMaxPatternPixels) return false;
        } else if (token == "+BMP" && x >= 1 && y >= 1 && !name.empty() && !bitmap) {
            bitmap = ReadBmpBlock(x, y);
            if (!bitmap) return false;
        } else if (!token.empty() && token[0] == '+') {
            if (!Skip(token)) return false;
        } else if (!token.empty() && token[0] == '-') {
            if (token != "-PTN" || !bitmap) return false;
            FinishPattern(name, x, y, std::move(bitmap));
            return true;
        }
    }
    // The input ended inside the block: the pattern as far as it was read.
    FinishPattern(name, x, y, std::move(bitmap));
    return true;
}

void TextLibraryReader::FinishPattern(const std::string& name, int x, int y,
                                      std::unique_ptr<PartBitmap> bitmap) {
    m_lib.m_patterns.push_back(std::make_unique<CPtn>(name, x, y, std::move(bitmap)));
    m_patternByName.emplace(name, m_lib.m_patterns.back().get());
}

std::unique_ptr<PartBitmap> TextLibraryReader::ReadBmpBlock(int width, int height) {
    size_t bytes =
        static_cast<size_t>(PartBitmap::RowBytesFor(width)) * static_cast<size_t>(height);
    if (bytes > kMaxBitmapBytes - m_bitmapBytes) return nullptr;
    m_bitmapBytes += bytes;
    auto bitmap = PartBitmap::Make(width, height);
    const size_t maxBytes = (static_cast<size_t>(width) + 7) / 8;
    int row = 0;
    std::string token;
    while (Next(token)) {
        if (!token.empty() && token[0] == '+') {
            if (!Skip(token)) return nullptr;
        } else if (!token.empty() && token[0] == '-') {
            return token == "-BMP" ? std::move(bitmap) : nullptr;
        } else if (row < height) {
            BYTE* out = bitmap->Row(row++);
            for (size_t i = 0; i < maxBytes && 2 * i + 1 < token.size(); ++i) {
                int hi = NibbleOf(token[2 * i]), lo = NibbleOf(token[2 * i + 1]);
                out[i] = (hi < 0 || lo < 0) ? 0 : static_cast<BYTE>(hi << 4 | lo);
            }
        }
    }
    return nullptr;
}

bool TextLibraryReader::ReadCompBlock() {
    std::string name, prefix = "U", pattern, token, key, value;
    int x = 0, y = 0, b = 0;
    auto info = std::make_unique<CPartInfo>();
    while (Next(token)) {
        if (SplitKey(token, key, value)) {
            if (key == "N") {
                name = value;
            } else if (key == "X" || key == "Y") {
                int v = Decimal(value);
                if (v < 0 || v > kMaxGridUnits) return false;
                (key == "X" ? x : y) = v;
            } else if (key == "B") {
                int v = Decimal(value);
                if (b != 0 || v < 0 || v > kMaxBlockCount) return false;
                b = v;
            } else if (key == "R") {
                prefix = value;
            } else if (key == "P") {
                pattern = value;
            }
        } else if (token == "+PIN") {
            if (x < 1 || y < 1 || b < 1 || info->GetPinCount() >= kMaxPins) return false;
            auto pin = ReadPinBlock(b);
            if (!pin) return false;
            info->m_pins.push_back(std::move(pin));
        } else if (!token.empty() && token[0] == '+') {
            if (!Skip(token)) return false;
        } else if (!token.empty() && token[0] == '-') {
            if (token != "-COMP" || name.empty() || x < 1 || y < 1 || b < 1) return false;
            return FinishComponent(std::move(info), name, prefix, pattern, x, y, b);
        }
    }
    // The input ended inside the block: the component as it was read.
    return FinishComponent(std::move(info), name, prefix, pattern, x, y, b);
}

bool TextLibraryReader::FinishComponent(std::unique_ptr<CPartInfo> info, const std::string& name,
                                        const std::string& prefix, const std::string& pattern,
                                        int x, int y, int b) {
    if (!pattern.empty()) {
        auto it = m_patternByName.find(pattern);
        if (it != m_patternByName.end()) info->m_pattern = it->second;
    }
    info->m_width = x;
    info->m_height = y;
    info->m_blockCount = b;
    info->m_refPrefix = prefix;
    for (const auto& pin : info->m_pins)
        info->m_sideFlags |= 1 << PinSide(pin->m_type);
    AddEntry(name, info.get());
    m_lib.m_components.push_back(std::move(info));
    return true;
}

std::unique_ptr<CPin> TextLibraryReader::ReadPinBlock(int blockCount) {
    if (static_cast<size_t>(blockCount) > kMaxNumberSlots - m_numberSlots) return nullptr;
    m_numberSlots += static_cast<size_t>(blockCount);
    auto pin = std::make_unique<CPin>();
    pin->AllocNumbers(blockCount);
    bool hidden = false;
    int nextBlock = 0;
    std::string token, key, value;
    while (Next(token)) {
        if (SplitKey(token, key, value)) {
            if (key == "N") {
                pin->SetName(value.data(), value.size());
            } else if (key == "L") {
                int side = -1;
                switch (value[0]) {
                case 'L':
                    side = kPinSideLeft;
                    break;
                case 'T':
                    side = kPinSideTop;
                    break;
                case 'R':
                    side = kPinSideRight;
                    break;
                case 'B':
                    side = kPinSideBottom;
                    break;
                }
                if (side >= 0) pin->m_type |= static_cast<DWORD>(side) << kPinSideShift;
                int offset = Decimal(value.substr(1));
                if (offset >= 0 && offset <= 255)
                    pin->m_type = (pin->m_type & ~kPinOffsetMask) | static_cast<DWORD>(offset);
            } else if (key == "T") {
                for (char c : value) {
                    if (c == 'S')
                        pin->m_type |= kPinAttrS;
                    else if (c == 'C')
                        pin->m_type |= kPinAttrC;
                    else if (c == 'N')
                        pin->m_type |= kPinAttrN;
                    else if (c == 'm')
                        hidden = true;
                }
            } else if (key == "M") {
                if (nextBlock < blockCount)
                    pin->SetNumber(nextBlock, !hidden, value.data(), value.size());
                ++nextBlock;
            }
        } else if (!token.empty() && token[0] == '+') {
            if (!Skip(token)) return nullptr;
        } else if (!token.empty() && token[0] == '-') {
            return token == "-PIN" ? std::move(pin) : nullptr;
        }
    }
    return pin; // the input ended inside the block
}

bool TextLibraryReader::ReadAliasBlock() {
    std::string name, alias, token, key, value;
    while (Next(token)) {
        if (SplitKey(token, key, value)) {
            if (key == "N")
                name = value;
            else if (key == "A")
                alias = value;
        } else if (!token.empty() && token[0] == '+') {
            if (!Skip(token)) return false;
        } else if (!token.empty() && token[0] == '-') {
            if (token != "-ALIAS" || name.empty() || alias.empty()) return false;
            FinishAlias(name, alias);
            return true;
        }
    }
    FinishAlias(name, alias); // the input ended inside the block
    return true;
}

void TextLibraryReader::FinishAlias(const std::string& name, const std::string& alias) {
    auto it = m_entryByName.find(name);
    if (it != m_entryByName.end()) AddEntry(alias, it->second);
}

int CPartLib::ReadTextImage(std::string_view text) {
    return TextLibraryReader(*this, text).Read();
}
