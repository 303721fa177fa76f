/*
 * Converts pin types and pin numbers between their packed file form and the forms used in memory.
 * Each direction copies only the bits it knows, so unknown bits are lost in a round trip. The
 * hidden mark is set by PinFileNumber but ignored by PinNumberText, so a caller must read it
 * separately.
 */
#include "library/BinaryLibraryFormat.h"

#include "library/PartLib.h"

namespace BinaryLibraryFormat {

DWORD PinTypeWord(unsigned t) {
    DWORD w = t & kPinFileOffsetMask;
    DWORD side = ((t & kPinFileSide0) ? 1u : 0u) | ((t & kPinFileSide1) ? 2u : 0u);
    w |= side << kPinSideShift;
    if (t & kPinFileS) w |= kPinAttrS;
    if (t & kPinFileC) w |= kPinAttrC;
    if (t & kPinFileN) w |= kPinAttrN;
    return w;
}

unsigned PinFileType(DWORD w) {
    unsigned t = w & kPinOffsetMask;
    int side = PinSide(w);
    if (side & 1) t |= kPinFileSide0;
    if (side & 2) t |= kPinFileSide1;
    if (w & kPinAttrS) t |= kPinFileS;
    if (w & kPinAttrC) t |= kPinFileC;
    if (w & kPinAttrN) t |= kPinFileN;
    return t;
}

std::string PinNumberText(unsigned n, bool letterZeroAlone) {
    std::string s;
    unsigned letter = (n >> kPinLetterShift) & kPinLetterMask;
    unsigned number = n & kPinNumberMask;
    // Letter values 1 to 31 become "A" to "_": 0x0405 holds letter 1 and number 5 and reads "A5".
    if (letter) s += static_cast<char>(64 + letter);
    if (!(letter && number == 0 && letterZeroAlone)) s += std::to_string(number);
    return s;
}

std::optional<unsigned> PinFileNumber(const std::string& text, bool hidden) {
    size_t i = 0;
    unsigned letter = 0;
    if (!text.empty() && text[0] >= 'A' && text[0] <= '_') {
        letter = static_cast<unsigned>(text[0] - 64);
        i = 1;
    }
    if (i == text.size() && letter == 0) return std::nullopt;
    unsigned number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        number = number * 10 + static_cast<unsigned>(text[i] - '0');
        // Testing after every digit refuses "512" and stops long digit strings before the number
        // can overflow.
        if (number > kPinNumberMask) return std::nullopt;
    }
    return (letter << kPinLetterShift) | number | (hidden ? kPinNumberHidden : 0u);
}

} // namespace BinaryLibraryFormat
