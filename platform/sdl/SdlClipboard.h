// Text on the system clipboard through SDL.  The program's clipboard text
// is CP932 with CR LF line ends; the desktop's is UTF-8 with LF.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// CP932 to UTF-8, CR LF to LF; a byte sequence that is no CP932 character
// becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view text);
// UTF-8 to CP932, lone LF to CR LF; a character CP932 lacks (or a broken
// UTF-8 sequence) becomes '?'.
std::string Utf8ToCp932(std::string_view text);

// Connects fw's clipboard to the system clipboard (SDL's video must be up):
// text the program puts on its clipboard is published, and text another
// program holds can be pasted.
void InstallSdlClipboard();
// The event loop calls this on SDL_CLIPBOARDUPDATE: when another program
// took the clipboard, the program's own clipboard data is dropped.
void OnSdlClipboardUpdate();

} // namespace platform
