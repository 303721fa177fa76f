// Comparison of names without regard to ASCII case, as INI sections and keys,
// clipboard format names and file names within a folder are compared.  Bytes
// outside A-Z (CP932 double-byte characters included) must match exactly.
#pragma once

#include <string_view>

namespace fw {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

}  // namespace fw
