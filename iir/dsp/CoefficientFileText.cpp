/*
 * Holds the text rules under the coefficient file readers. ForEachLine passes each line through
 * CheckLine before a reader sees it; the reader then measures a number with NumberLength and
 * converts it with NumberValue. A refusal travels back as a verdict, which
 * DescribeCoefficientFileVerdict words for the user.
 */
#include "iir/dsp/CoefficientFileText.h"

#include <cmath>

#include "fw/core/crt.h"

namespace iirdsp {

std::string DescribeCoefficientFileVerdict(const CoefficientFileVerdict& v) {
    const char* what = "read";
    switch (v.problem) {
    case CoefficientFileProblem::None:
        break;
    case CoefficientFileProblem::FileTooLarge:
        what = "the file is too large";
        break;
    case CoefficientFileProblem::BadLineEnd:
        what = "a CR that does not end a line";
        break;
    case CoefficientFileProblem::BadCharacter:
        what = "a control character";
        break;
    case CoefficientFileProblem::LineTooLong:
        what = "the line is too long";
        break;
    case CoefficientFileProblem::BadNumber:
        what = "not a decimal number";
        break;
    case CoefficientFileProblem::MissingLetter:
        what = "no coefficient name";
        break;
    case CoefficientFileProblem::MissingEquals:
        what = "no \"=\" after the coefficient name";
        break;
    case CoefficientFileProblem::TooManyNumbers:
        what = "more coefficients than the filter has";
        break;
    }
    if (v.line == 0) return what;
    return "line " + std::string(VFormatInt(v.line).c_str()) + ": " + what;
}

namespace coefficient_text {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t Digits(std::string_view t, std::size_t i) {
    std::size_t j = i;
    while (j < t.size() && IsDigit(t[j]))
        ++j;
    return j - i;
}

} // namespace

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::size_t NumberLength(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const std::size_t whole = Digits(t, i);
    i += whole;
    std::size_t fraction = 0;
    if (i < t.size() && t[i] == '.') {
        fraction = Digits(t, i + 1);
        // A lone point is no number, while "1." and ".5" both are.
        if (whole == 0 && fraction == 0) return 0;
        i += 1 + fraction;
    }
    if (whole == 0 && fraction == 0) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t exponent = Digits(t, j);
        // An "e" without digits is left out of the length: "1e" gives 1 and "1e+5" gives 4. A
        // caller comparing with the token size thus refuses "1e".
        if (exponent > 0) i = j + exponent;
    }
    return i;
}

bool NumberValue(std::string_view number, double& value) {
    if (number.size() > kMaxNumberLength) return false;
    // A string_view need not end in NUL, so the text is copied into a terminated buffer; the
    // length test above keeps it within bounds.
    char text[kMaxNumberLength + 1];
    number.copy(text, number.size());
    text[number.size()] = '\0';
    value = VAtof(text);
    // An infinite result has already been stored in value, so the caller must ignore it on false.
    return std::isfinite(value);
}

CoefficientFileVerdict CheckLine(std::string_view text, int number) {
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        // ForEachLine has removed one CR before the LF, so a CR found here is a stray one, as in
        // "1\r\r\n" or at the end of a last line without LF.
        if (c == '\r')
            return {CoefficientFileStatus::Illegal, CoefficientFileProblem::BadLineEnd, number};
        if ((u < 0x20 && !IsBlank(c)) || u == 0x7F)
            return {CoefficientFileStatus::Illegal, CoefficientFileProblem::BadCharacter, number};
    }
    return {CoefficientFileStatus::Read, CoefficientFileProblem::None, number};
}

} // namespace coefficient_text

} // namespace iirdsp
