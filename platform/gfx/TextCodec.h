// Conversion between the program's CP932 bytes and UTF-8 with iconv, and the
// hookup of the dialog layer to it and to fontconfig's list of faces.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Converts text between two iconv encodings; what cannot be converted
// becomes `replacement` and conversion goes on after it.  Text comes back
// unchanged when iconv lacks either encoding.
std::string IconvConvert(const char* to, const char* from, std::string_view text,
                         std::string_view replacement);

// Gives the dialog layer its UTF-8 to CP932 converter (for template texts)
// and the installed font families as CP932 names (for the font dialog).
void InstallDialogTextSupport();

} // namespace platform
