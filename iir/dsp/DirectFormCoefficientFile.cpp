/*
 * Fills ten numerator values and then nine denominator values from successive lines. The running
 * count alone decides which letter a line must hold and which slot its value takes, so the order
 * of lines matters and the index written in the text does not. The line callback shares its
 * refusal with the function through a captured variable, and the verdict is settled after the
 * walk, when a refused file gives up the values already stored.
 */
#include "iir/dsp/DirectFormCoefficientFile.h"

namespace iirdsp {

using namespace coefficient_text;

namespace {

constexpr int kNumerator = 10;
constexpr int kCoefficients = 19;

// True for a character that may follow a coefficient's number.
bool EndsNumber(char c) {
    // Point, sign and underscore count as part of a word, so "0.5_" is refused while "0.5;" is
    // accepted.
    const bool word = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '.' || c == '+' || c == '-' || c == '_';
    return !word;
}

// The problem of one coefficient line for the letter, with its value.
CoefficientFileProblem ParseLine(std::string_view text, char letter, double& value) {
    const std::size_t at = text.find(letter);
    if (at == std::string_view::npos) return CoefficientFileProblem::MissingLetter;
    // The search starts after the letter, so an "=" standing before it does not count: "= a0 0.5"
    // is MissingEquals.
    const std::size_t eq = text.find('=', at + 1);
    if (eq == std::string_view::npos) return CoefficientFileProblem::MissingEquals;
    std::size_t i = eq + 1;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const std::string_view rest = text.substr(i);
    const std::size_t length = NumberLength(rest);
    // The length is compared with the size before rest[length] is read, since a number may run to
    // the end of the line.
    if (length == 0 || (length < rest.size() && !EndsNumber(rest[length])) ||
        !NumberValue(rest.substr(0, length), value))
        return CoefficientFileProblem::BadNumber;
    return CoefficientFileProblem::None;
}

} // namespace

DirectFormFile ReadDirectFormCoefficientFile(std::string_view bytes) {
    DirectFormFile file;
    CoefficientFileVerdict refused;
    auto refuse = [&](CoefficientFileStatus status, CoefficientFileProblem problem, int line) {
        refused = {status, problem, line};
        return false;
    };
    const CoefficientFileVerdict walked = ForEachLine(bytes, [&](std::string_view text, int line) {
        if (text.size() > kMaxDirectFormLineLength)
            return refuse(CoefficientFileStatus::Illegal, CoefficientFileProblem::LineTooLong,
                          line);
        if (file.count == kCoefficients) {
            if (text.find_first_of("ab") == std::string_view::npos) return true;
            return refuse(CoefficientFileStatus::TooManyNumbers,
                          CoefficientFileProblem::TooManyNumbers, line);
        }
        const bool numerator = file.count < kNumerator;
        double value = 0.0;
        const CoefficientFileProblem problem = ParseLine(text, numerator ? 'a' : 'b', value);
        if (problem != CoefficientFileProblem::None)
            return refuse(CoefficientFileStatus::Illegal, problem, line);
        // The b slots start at 1: count 10 writes b[1] and count 18 writes b[9], so b[0] is not
        // written.
        if (numerator)
            file.coefficients.a[file.count] = value;
        else
            file.coefficients.b[file.count - kNumerator + 1] = value;
        ++file.count;
        return true;
    });
    // A failure reported by the walk itself takes precedence over one stored by the callback.
    file.verdict = walked.ok() ? refused : walked;
    if (!file.verdict.ok()) {
        file.coefficients = DirectFormCoefficients();
        file.coefficients.a[0] = 1.0;
    }
    return file;
}

} // namespace iirdsp
