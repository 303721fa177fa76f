// The text forms of the values dialogs exchange with their controls, and the
// framework's prompts when a value does not parse or is out of range.  These
// are the same under every locale: decimal numbers only.
#pragma once

#include <optional>
#include <string>

#include "fw/core/types.h"

namespace fw {

// Standard prompts (UTF-8).  "%1" and "%2" are replaced by FormatPrompt.
extern const char* const kPromptMaxChars; // "%1 文字以内で入力してください。"
extern const char* const kPromptInt;      // "整数を入力してください。"
extern const char* const kPromptUInt;     // "正の整数を入力してください。"
extern const char* const kPromptNumber;   // "数字を入力してください。"
extern const char* const kPromptIntRange; // "%1 から %2 までの整数を入力してください。"
extern const char* const kPromptNumberRange; // "%1 から %2 までの数字を入力してください。"

// Replaces each "%1" and "%2" in the prompt by the arguments.
std::string FormatPrompt(const char* prompt, const std::string& a1, const std::string& a2 = {});

// Integers: optional blanks, an optional sign and decimal digits, and nothing
// after them.  A value outside the type's range does not parse.
std::optional<int> ParseDlgInt(const std::string& text);
std::optional<long> ParseDlgLong(const std::string& text);
std::optional<UINT> ParseDlgUInt(const std::string& text);
// Numbers: optional blanks, a decimal number with optional fraction and
// exponent, then optional blanks.  Hex, infinity and NaN do not parse.
std::optional<double> ParseDlgDouble(const std::string& text);

std::string FormatDlgInt(long v);      // "%ld"
std::string FormatDlgUInt(UINT v);     // "%u"
std::string FormatDlgDouble(double v); // "%.15g"
std::string FormatDlgFloat(float v);   // "%.6g"

} // namespace fw
