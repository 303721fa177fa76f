#include "fir/dsp/TapFile.h"

#include <algorithm>
#include <cmath>

#include "fw/core/crt.h"

namespace firdsp {

namespace {

constexpr int kPieceChars = 99; // a 100-byte line buffer with its terminating NUL

bool Allowed(unsigned char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == ' ' ||
           c == '\t';
}

} // namespace

TapFile ParseTapFile(const unsigned char* data, std::size_t size, double* taps) {
    TapFile file;
    std::fill(taps, taps + kMaxTaps, 0.0);
    std::size_t pos = 0;
    int pieces = 0;
    while (pos < size) {
        // One piece: up to 99 characters, or through the line end.  CR LF
        // counts as the single LF it stands for.
        char text[kPieceChars + 1];
        int len = 0;
        bool legal = true;
        while (pos < size && len < kPieceChars) {
            unsigned char c = data[pos];
            if (c == '\r' && pos + 1 < size && data[pos + 1] == '\n') {
                ++pos;
                c = '\n';
            }
            ++pos;
            if (c == '\n') break;
            if (!Allowed(c)) legal = false;
            // The number stops at the first byte that is not part of it; a
            // NUL must not end the text early for the check, only here.
            text[len++] = c == '\0' ? 'x' : static_cast<char>(c);
        }
        text[len] = '\0';
        ++pieces;
        if (file.count == kMaxTaps) {
            file.result = TapFileResult::TooManyTaps;
            break;
        }
        double value = VAtof(text);
        if (!std::isfinite(value)) {
            value = 0.0;
            legal = false;
        }
        if (!legal) {
            file.result = TapFileResult::IllegalCharacter;
            if (file.firstBadLine == 0) file.firstBadLine = pieces;
        }
        taps[file.count++] = value;
    }
    return file;
}

} // namespace firdsp
