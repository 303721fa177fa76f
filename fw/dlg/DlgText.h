// Resource texts (UTF-8) to the CP932 bytes that windows hold and draw.
// Dialog captions and control texts from templates pass through here once,
// when the dialog is created.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fw {

// ASCII and half-width katakana convert exactly; other characters through the
// inverse of the font engine's CP932 decoding.  A character CP932 does not
// hold becomes the geta mark (0x81AC), the stand-in for what cannot be shown.
std::string Utf8ToCp932(std::string_view utf8);

// The program may install a converter of its own (null restores the above).
void SetUtf8ToCp932Converter(std::function<std::string(std::string_view)> converter);

} // namespace fw
