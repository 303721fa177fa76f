// What the two coefficient file readers share: their results, the decimal
// number syntax they accept, and the walk over the file's lines.
//
// The readers take the file's bytes as the caller read them (a caller reads
// at most kMaxCoefficientFileBytes + 1 bytes, so a larger file is refused
// without reading it whole).  Lines end with LF or CR LF; a CR anywhere else
// is refused, as are NUL and the other control characters but tab, vertical
// tab and form feed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace iirdsp {

constexpr std::size_t kMaxCoefficientFileBytes = 1 << 20;

// The reader's verdict.  Read: every number taken.  Illegal: the text breaks
// the format.  TooManyNumbers: more numbers than the format holds.
enum class CoefficientFileStatus { Read, Illegal, TooManyNumbers };

// What broke the format, for the message.
enum class CoefficientFileProblem {
    None,
    FileTooLarge,   // more than kMaxCoefficientFileBytes
    BadLineEnd,     // a CR not followed by LF
    BadCharacter,   // a NUL or another control character
    LineTooLong,    // a line of more than kMaxDirectFormLineLength characters
    BadNumber,      // not a decimal number, longer than 99 characters, or beyond the double range
    MissingLetter,  // a coefficient line without its "a" or "b"
    MissingEquals,  // no "=" after the letter
    TooManyNumbers, // a 41st number, or a coefficient line after the nineteenth
};

// The verdict with the 1-based line it concerns (0 for the whole file).
struct CoefficientFileVerdict {
    CoefficientFileStatus status = CoefficientFileStatus::Read;
    CoefficientFileProblem problem = CoefficientFileProblem::None;
    int line = 0;

    bool ok() const { return status == CoefficientFileStatus::Read; }
};

// A one-line English description, such as "line 3: not a decimal number".
std::string DescribeCoefficientFileVerdict(const CoefficientFileVerdict& verdict);

namespace coefficient_text {

// The longest number text the readers take.
constexpr std::size_t kMaxNumberLength = 99;

bool IsBlank(char c); // space, tab, vertical tab, form feed

// Length of the decimal number at the start of text: an optional sign,
// digits with an optional point (at least one digit), an optional exponent
// (e or E, an optional sign, digits); 0 when there is none.
std::size_t NumberLength(std::string_view text);

// The value of a number text of NumberLength; false when the text is longer
// than kMaxNumberLength or its value lies beyond the range of a double.
bool NumberValue(std::string_view number, double& value);

// Calls line(text, number) for every line of bytes (text without its line
// end, number from 1) until it returns false; refuses the bytes before any
// line is seen when they are too large, and stops at a bad line end or
// character with that verdict.
template <class OnLine> CoefficientFileVerdict ForEachLine(std::string_view bytes, OnLine line);

CoefficientFileVerdict CheckLine(std::string_view text, int number);

} // namespace coefficient_text

template <class OnLine>
CoefficientFileVerdict coefficient_text::ForEachLine(std::string_view bytes, OnLine line) {
    if (bytes.size() > kMaxCoefficientFileBytes)
        return {CoefficientFileStatus::Illegal, CoefficientFileProblem::FileTooLarge, 0};
    int number = 0;
    while (!bytes.empty()) {
        ++number;
        const std::size_t lf = bytes.find('\n');
        std::string_view text = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        if (lf != std::string_view::npos && !text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        const CoefficientFileVerdict v = CheckLine(text, number);
        if (!v.ok()) return v;
        if (!line(text, number)) break;
    }
    return {};
}

} // namespace iirdsp
