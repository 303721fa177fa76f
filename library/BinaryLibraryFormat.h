// Layout of the binary part library file: header fields, component and pin
// records, and the file forms of pin types and pin numbers.  All numbers
// are little-endian; offsets are file offsets unless said otherwise.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "fw/core/types.h"

namespace BinaryLibraryFormat {

constexpr char kSignature[] = "LIB FOR RZ000\x1A"; // 14 bytes
constexpr size_t kSignatureLength = 14;
constexpr size_t kSignatureCheckLength = 16; // bytes 14 and 15 are not checked

// Table header (file offsets).
constexpr size_t kHdrEntryCount = 16; // u16
constexpr size_t kHdrNameTable = 18;  // u32 per entry: string-area offset of the name
constexpr size_t kHdrEntryTable = 22; // u16 per entry: component-area offset
constexpr size_t kHdrComponentArea = 26;
constexpr size_t kHdrBitmapTable = 30; // 6-byte entries, u16 bitmap-area offset first
constexpr size_t kHdrBitmapArea = 34;
constexpr size_t kHdrStringArea = 38;
constexpr size_t kBodyOffset = 54;

constexpr unsigned kNoEntry = 0xFFFF;

// Component record (offsets within it).
constexpr size_t kCompWidth = 0;
constexpr size_t kCompHeight = 1;
constexpr size_t kCompBlocks = 2;
constexpr size_t kCompPrefix = 6; // u16 string-area offset
constexpr size_t kCompBitmap = 8; // u16 bitmap-table index or 0xFFFF
constexpr size_t kCompFlags = 10; // u16
constexpr size_t kCompPins = 12;  // pin records, 4 + 2 * blocks bytes each
constexpr unsigned kFlagLeft = 0x8000, kFlagTop = 0x4000, kFlagRight = 0x2000, kFlagBottom = 0x1000,
                   kFlagPinCountMask = 0x0FFF;
constexpr size_t kBitmapTableEntry = 6;

// Counted pin names take at most this many characters.
constexpr int kMaxCountedName = 63;

// Pin type, file form.
constexpr unsigned kPinFileOffsetMask = 0x00FF;
constexpr unsigned kPinFileSide0 = 0x0100, kPinFileSide1 = 0x0200;
constexpr unsigned kPinFileS = 0x1000, kPinFileC = 0x4000, kPinFileN = 0x8000;

// Pin number, file form.
constexpr unsigned kPinNumberMask = 0x01FF;
constexpr int kPinLetterShift = 10;
constexpr unsigned kPinLetterMask = 0x1F;
constexpr unsigned kPinNumberHidden = 0x8000;

// The type word (CPin::m_type) of a pin type in file form.
DWORD PinTypeWord(unsigned fileType);
// The file form of a type word.
unsigned PinFileType(DWORD typeWord);
// The text of a pin number in file form, without the mark.  A letter pin
// with number 0 reads as the letter and "0", or the letter alone when
// letterZeroAlone is set.
std::string PinNumberText(unsigned fileNumber, bool letterZeroAlone);
// The file form of a pin number text: an optional letter from "A" to "_"
// followed by decimal digits of 0 to 511 (a letter alone is number 0);
// nothing when the text has no such form.
std::optional<unsigned> PinFileNumber(const std::string& text, bool hidden);

} // namespace BinaryLibraryFormat
