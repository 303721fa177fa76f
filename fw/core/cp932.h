// Helpers for CP932 (Shift-JIS) byte strings: stored text stays bytes, and
// these helpers keep double-byte characters whole.  Conversion to Unicode for
// drawing lives in the platform layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
constexpr bool IsCp932TrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Index of the first byte of the character that ends just before pos (pos
// must be a character boundary); 0 when pos is 0.
size_t Cp932Prev(std::string_view s, size_t pos);

// The largest byte count up to maxBytes that ends on a character boundary,
// so a double-byte character is never split.  A lead byte at the very end of
// s (a broken character) counts as one byte.
size_t Cp932TruncateLength(std::string_view s, size_t maxBytes);
std::string Cp932Truncate(std::string_view s, size_t maxBytes);

// ASCII letters upper-cased, double-byte characters left as they are (their
// trail bytes may look like letters).
std::string Cp932ToUpper(std::string_view s);

// True when s is well-formed CP932: single bytes 0x00-0x7F and 0xA1-0xDF,
// lead bytes each followed by a trail byte.
bool Cp932IsValid(std::string_view s);
