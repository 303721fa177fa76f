// Helpers for CP932 (Shift-JIS) byte strings: stored text stays bytes, and
// these helpers keep double-byte characters whole.
#pragma once

constexpr bool IsCp932LeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
