/*
 * Converts between plain decimal text and arrays of doubles. NumberScanner reads characters
 * through a BufferedReader with one character of lookahead and yields one number, end or error per
 * call. Count and Read both drive it, so they agree on what a number is; Encode goes the other
 * way. The public functions only choose file or memory and pass the work on.
 */
#include "signals/formats/TextSamples.h"

#include <climits>
#include <string>

#include "fw/core/crt.h"
#include "signals/formats/ByteIo.h"

namespace sigformats {

using detail::BufferedReader;
using detail::ByteSink;
using detail::ByteSource;

namespace {

// Takes an int so that the -1 of Peek at the end of input is simply not a space and stops the
// skipping.
bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

constexpr int kCtrlZ = 0x1A;

// Splits the text into numbers, one Next call each.
class NumberScanner {
  public:
    enum Token { Number, End, Bad };

    explicit NumberScanner(BufferedReader& in) : m_in(in) {}

    // Sets *value only when it returns Number. No white space is needed between numbers: "1.2.3"
    // gives 1.2 and then .3, and "1-2" gives 1 and then -2.
    Token Next(double* value) {
        if (m_badPending) return Bad;
        int c = m_in.Peek();
        while (IsSpace(c)) {
            m_in.Get();
            c = m_in.Peek();
        }
        // The Ctrl-Z is only peeked at, so further calls return End again. A read failure also
        // looks like the end here, which is why callers check Failed afterwards.
        if (c < 0 || c == kCtrlZ) return End;
        m_text.clear();
        if (c == '+' || c == '-') Take();
        bool digits = TakeDigits();
        if (m_in.Peek() == '.') {
            Take();
            // TakeDigits must stand first. With the operands swapped, "1.5" would skip the call
            // and leave the 5 to be read as another number.
            digits = TakeDigits() || digits;
        }
        if (!digits) return Bad;
        int e = m_in.Peek();
        if (e == 'e' || e == 'E') {
            // The mantissa stands alone unless digits follow; what was taken
            // of a broken exponent starts an illegal token.
            std::size_t mantissa = m_text.size();
            Take();
            int s = m_in.Peek();
            if (s == '+' || s == '-') Take();
            if (!TakeDigits()) {
                // For "1.5e+x" the text is cut back to "1.5" and returned as a number; the next
                // call then reports Bad.
                m_text.resize(mantissa);
                m_badPending = true;
            }
        }
        *value = VAtof(m_text.c_str());
        return Number;
    }

  private:
    void Take() { m_text.push_back(static_cast<char>(m_in.Get())); }
    bool TakeDigits() {
        bool any = false;
        while (IsDigit(m_in.Peek())) {
            Take();
            any = true;
        }
        return any;
    }

    BufferedReader& m_in;
    std::string m_text;
    bool m_badPending = false;
};

TextStatus Count(ByteSource& src, int* count) {
    BufferedReader in(src);
    NumberScanner scan(in);
    long long n = 0;
    double v;
    NumberScanner::Token t;
    while ((t = scan.Next(&v)) == NumberScanner::Number) {
        if (++n > INT_MAX) {
            *count = 0;
            return TextStatus::TooMany;
        }
    }
    // Tested before the token, because a number cut off by a failing medium can look like End or
    // Bad.
    if (in.Failed()) {
        *count = 0;
        return TextStatus::ReadError;
    }
    // "1 2 x" gives 3; the addition is skipped at INT_MAX, where it would overflow.
    if (t == NumberScanner::Bad) {
        *count = static_cast<int>(n < INT_MAX ? n + 1 : n);
        return TextStatus::Illegal;
    }
    *count = static_cast<int>(n);
    return TextStatus::Ok;
}

TextStatus Read(ByteSource& src, double* out, int capacity, int* stored) {
    for (int i = 0; i < capacity; ++i)
        out[i] = 0.0;
    BufferedReader in(src);
    NumberScanner scan(in);
    int n = 0;
    // Starting with End makes a capacity of 0 return Ok without scanning.
    NumberScanner::Token t = NumberScanner::End;
    double v;
    // The capacity test comes first, so text after the last wanted number is not examined: "1 2 x"
    // with capacity 2 is Ok.
    while (n < capacity && (t = scan.Next(&v)) == NumberScanner::Number)
        out[n++] = v;
    if (stored) *stored = n;
    if (in.Failed()) return TextStatus::ReadError;
    return t == NumberScanner::Bad ? TextStatus::Illegal : TextStatus::Ok;
}

void Encode(ByteSink& sink, const double* values, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += VFormatFixed(values[i]);
        text += "\r\n";
        // Passing the text on in pieces bounds the memory used for long signals.
        if (text.size() >= 60000) {
            sink.Write(text.data(), text.size());
            text.clear();
        }
    }
    sink.Write(text.data(), text.size());
}

} // namespace

TextStatus CountTextSamples(const char* path, int* count) {
    *count = 0;
    return detail::ReadFileWith(path, TextStatus::CannotOpen,
                                [&](ByteSource& src) { return Count(src, count); });
}

TextStatus CountTextSamples(std::span<const std::uint8_t> bytes, int* count) {
    return detail::ReadBytesWith(bytes, [&](ByteSource& src) { return Count(src, count); });
}

TextStatus ReadTextSamples(const char* path, double* out, int capacity, int* stored) {
    // Read does not run when the file cannot be opened, so the count is cleared here.
    if (stored) *stored = 0;
    return detail::ReadFileWith(path, TextStatus::CannotOpen,
                                [&](ByteSource& src) { return Read(src, out, capacity, stored); });
}

TextStatus ReadTextSamples(std::span<const std::uint8_t> bytes, double* out, int capacity,
                           int* stored) {
    return detail::ReadBytesWith(bytes,
                                 [&](ByteSource& src) { return Read(src, out, capacity, stored); });
}

TextStatus WriteTextSamples(const char* path, const double* values, int count) {
    // Tested here because a failed open would otherwise be reported as CannotWrite.
    if (!path || !*path) return TextStatus::EmptyPath;
    bool written =
        detail::WriteFileWith(path, [&](ByteSink& sink) { Encode(sink, values, count); });
    return written ? TextStatus::Ok : TextStatus::CannotWrite;
}

void EncodeTextSamples(std::vector<std::uint8_t>* out, const double* values, int count) {
    detail::VectorSink sink(*out);
    Encode(sink, values, count);
}

} // namespace sigformats
