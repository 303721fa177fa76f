#include "fw/core/cp932.h"

namespace {
unsigned char U(char c) {
    return static_cast<unsigned char>(c);
}
} // namespace

size_t Cp932Prev(std::string_view s, size_t pos) {
    if (pos > s.size()) pos = s.size();
    if (pos == 0) return 0;
    // Bytes in the lead range before pos-1 pair up from the last byte that
    // cannot be a lead (a sure character end); an odd run means the byte at
    // pos-2 leads a double-byte character ending at pos-1.
    size_t run = 0;
    for (size_t i = pos - 1; i > 0 && IsCp932LeadByte(U(s[i - 1])); --i)
        ++run;
    return (run % 2 == 1) ? pos - 2 : pos - 1;
}

size_t Cp932TruncateLength(std::string_view s, size_t maxBytes) {
    size_t i = 0;
    while (i < s.size()) {
        size_t w = (IsCp932LeadByte(U(s[i])) && i + 1 < s.size()) ? 2 : 1;
        if (i + w > maxBytes) break;
        i += w;
    }
    return i;
}

std::string Cp932Truncate(std::string_view s, size_t maxBytes) {
    return std::string(s.substr(0, Cp932TruncateLength(s, maxBytes)));
}

std::string Cp932ToUpper(std::string_view s) {
    std::string r(s);
    for (size_t i = 0; i < r.size(); ++i) {
        if (IsCp932LeadByte(U(r[i])) && i + 1 < r.size()) {
            ++i;
        } else if (r[i] >= 'a' && r[i] <= 'z') {
            r[i] = static_cast<char>(r[i] - 'a' + 'A');
        }
    }
    return r;
}

bool Cp932IsValid(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = U(s[i]);
        if (IsCp932LeadByte(c)) {
            if (i + 1 >= s.size() || !IsCp932TrailByte(U(s[i + 1]))) return false;
            ++i;
        } else if (c >= 0x80 && !(c >= 0xA1 && c <= 0xDF)) {
            return false;
        }
    }
    return true;
}
