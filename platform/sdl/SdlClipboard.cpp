/*
 * Carries text between the framework's clipboard and SDL's, converting encoding and line ends each
 * way. Publishing keeps a copy of the UTF-8 text in g_published, and the update handler compares
 * the system clipboard with that copy to tell the program's own change from another's.
 */
#include "platform/sdl/SdlClipboard.h"

#include "fw/core/clipboard.h"
#include "platform/gfx/TextCodec.h"

#include <SDL.h>

#include <mutex>

namespace platform {

namespace {

std::mutex g_mutex;
std::string g_published; // UTF-8 text this program last put on the system clipboard

} // namespace

std::string Cp932ToUtf8(std::string_view text) {
    std::string lf;
    lf.reserve(text.size());
    // Scanning bytes before the conversion is sound because a CP932 trail byte is never CR or LF.
    // A CR without LF stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return IconvConvert("UTF-8", "CP932", lf, "\xEF\xBF\xBD");
}

std::string Utf8ToCp932(std::string_view text) {
    std::string cp932 = IconvConvert("CP932", "UTF-8", text, "?");
    std::string crlf;
    crlf.reserve(cp932.size());
    for (size_t i = 0; i < cp932.size(); ++i) {
        // An LF already preceded by CR is left alone: "a\nb\r\n" becomes "a\r\nb\r\n".
        if (cp932[i] == '\n' && (i == 0 || cp932[i - 1] != '\r')) crlf += '\r';
        crlf += cp932[i];
    }
    return crlf;
}

void InstallSdlClipboard() {
    fw::ClipboardHost host;
    host.publishText = [](const std::string& text) {
        std::string utf8 = Cp932ToUtf8(text);
        {
            // Recorded before SDL gets the text, so the update event it causes finds a match.
            std::lock_guard<std::mutex> lock(g_mutex);
            g_published = utf8;
        }
        SDL_SetClipboardText(utf8.c_str());
    };
    host.fetchText = []() -> std::optional<std::string> {
        if (!SDL_HasClipboardText()) return std::nullopt;
        char* text = SDL_GetClipboardText();
        if (!text) return std::nullopt;
        std::string cp932 = Utf8ToCp932(text);
        SDL_free(text);
        return cp932;
    };
    fw::SetClipboardHost(std::move(host));
}

void OnSdlClipboardUpdate() {
    // SDL also reports the program's own changes; only a text that differs
    // from what was published means another program took the clipboard.
    char* text = SDL_GetClipboardText();
    std::string now = text ? text : "";
    SDL_free(text);
    std::lock_guard<std::mutex> lock(g_mutex);
    if (now == g_published) return;
    // Forgotten so that the old text, if it reappears, counts as another program's.
    g_published.clear();
    fw::ClipboardLostOwnership();
}

} // namespace platform
