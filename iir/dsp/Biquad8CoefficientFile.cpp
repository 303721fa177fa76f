/*
 * Parses a free-form list of numbers straight into the arrays of a cascade. ForEachLine splits and
 * checks the lines, and the callback here splits each line into tokens, carrying the running count
 * across lines.
 */
#include "iir/dsp/Biquad8CoefficientFile.h"

namespace iirdsp {

using namespace coefficient_text;

Biquad8File ReadBiquad8CoefficientFile(std::string_view bytes) {
    constexpr int kNumbers = 5 * kSections;
    Biquad8File file;
    double* const coefficients[5] = {file.cascade.a0, file.cascade.a1, file.cascade.a2,
                                     file.cascade.b1, file.cascade.b2};
    CoefficientFileVerdict refused;
    const CoefficientFileVerdict walked = ForEachLine(bytes, [&](std::string_view text, int line) {
        std::size_t i = 0;
        while (true) {
            while (i < text.size() && IsBlank(text[i]))
                ++i;
            if (i == text.size()) return true;
            std::size_t end = i;
            while (end < text.size() && !IsBlank(text[end]))
                ++end;
            const std::string_view token = text.substr(i, end - i);
            double value = 0.0;
            // The number must fill the token: "1.5x" has length 3 of 4 and is refused. This test
            // precedes the count test, so a malformed 41st token is BadNumber, not TooManyNumbers.
            if (NumberLength(token) != token.size() || !NumberValue(token, value)) {
                refused = {CoefficientFileStatus::Illegal, CoefficientFileProblem::BadNumber, line};
                return false;
            }
            if (file.count == kNumbers) {
                refused = {CoefficientFileStatus::TooManyNumbers,
                           CoefficientFileProblem::TooManyNumbers, line};
                return false;
            }
            // With count 7, 7 % 5 = 2 and 7 / 5 = 1 select a2 of section 1.
            coefficients[file.count % 5][file.count / 5] = value;
            ++file.count;
            i = end;
        }
    });
    // When the callback stops the walk, ForEachLine still returns Read, so the reason has to come
    // from refused.
    file.verdict = walked.ok() ? refused : walked;
    if (!file.verdict.ok()) file.cascade = BiquadCascade();
    return file;
}

} // namespace iirdsp
