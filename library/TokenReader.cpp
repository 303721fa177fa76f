/*
 * Cuts the text of a part library into tokens, decoding "%" escapes on the way. Read passes the
 * blanks and line ends before a token and collects characters up to a separator; SkipBlock repeats
 * Read until a given token turns up. Position and line number stay in the reader, so a call goes
 * on where the last one stopped.
 */
#include "library/TokenReader.h"

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
} // namespace

int TokenReader::Read(std::string& token) {
    token.clear();
    while (m_pos < m_text.size()) {
        char c = m_text[m_pos];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
        if (c == '\n') ++m_line;
        ++m_pos;
    }
    if (m_pos >= m_text.size()) return kEnd;
    const int line = m_line;
    while (m_pos < m_text.size()) {
        char c = m_text[m_pos++];
        if (IsSeparator(c)) {
            if (c == '\n') ++m_line;
            break;
        }
        if (c == '%') {
            // Both characters must be there and neither may be a separator.
            for (int k = 0; k < 2; ++k) {
                if (m_pos + k >= m_text.size()) {
                    m_pos = m_text.size();
                    return kBrokenEscape;
                }
                char s = m_text[m_pos + k];
                if (IsSeparator(s)) {
                    m_pos += k + 1;
                    if (s == '\n') ++m_line;
                    return kBrokenEscape;
                }
            }
            // The decoded character joins the token without a separator test, so "A%2CB" is the
            // single token "A,B". A bad first digit gives NUL; a bad second one leaves the first
            // alone, so "%4G" is character 4.
            int hi = HexDigit(m_text[m_pos]);
            int code = 0;
            if (hi >= 0) {
                code = hi;
                int lo = HexDigit(m_text[m_pos + 1]);
                if (lo >= 0) code = hi * 16 + lo;
            }
            m_pos += 2;
            c = static_cast<char>(code);
        }
        if (token.size() >= kMaxToken) break; // this character is dropped
        token += c;
    }
    return line;
}

// Nesting is not counted: the first token equal to closing ends the skip, even one that belongs to
// an inner block.
int TokenReader::SkipBlock(const std::string& closing) {
    std::string token;
    for (;;) {
        int r = Read(token);
        if (r < 0) return r;
        if (token == closing) return 0;
    }
}
