/*
 * Checks a parts number byte by byte against a fixed ASCII set, stopping at the first refused
 * byte; length is not checked.
 */
#include "schematic/PartsNumber.h"

namespace {

bool Allowed(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+';
}

} // namespace

bool IsValidPartsNumber(const char* text) {
    // Null counts as a part without a number.
    if (!text) return true;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (!Allowed(*p)) return false;
    return true;
}

const char* InvalidPartsNumberMessage() {
    return "A Parts Number may hold only letters, digits and the signs _ - +.  \r\n"
           "Change the Parts Number of this component.  ";
}
