// Tokens of a text part library: values separated by commas or line ends,
// with "%" and two hexadecimal digits standing for any character.
#pragma once

#include <string>
#include <string_view>

class TokenReader {
  public:
    static constexpr int kEnd = -1;          // the input ended before a token
    static constexpr int kBrokenEscape = -2; // "%" without two characters after it
    static constexpr size_t kMaxToken = 32768;

    explicit TokenReader(std::string_view text) : m_text(text) {}

    // Reads the next token; returns the line it began on (from 1), kEnd or
    // kBrokenEscape.  Blanks, tabs and line ends before a token are skipped;
    // the token runs to the next comma, CR or LF (consumed) or the end.
    int Read(std::string& token);
    // Reads tokens until one equals closing: 0 found, kEnd or kBrokenEscape.
    int SkipBlock(const std::string& closing);
    int Line() const { return m_line; }

  private:
    static bool IsSeparator(char c) { return c == ',' || c == '\r' || c == '\n'; }

    std::string_view m_text;
    size_t m_pos = 0;
    int m_line = 1;
};
