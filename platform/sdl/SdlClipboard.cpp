#include "platform/sdl/SdlClipboard.h"

#include "fw/core/clipboard.h"

#include <SDL.h>

#include <cerrno>
#include <iconv.h>
#include <mutex>

namespace platform {

namespace {

// Converts with iconv, putting replacement in for what cannot be converted
// and going on one input byte later.
std::string Convert(const char* to, const char* from, std::string_view text,
                    std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    out.reserve(text.size() * 3 / 2 + 4);
    char buffer[1024];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): skip the byte
        // and, for UTF-8 input, the continuation bytes of its sequence.
        out += replacement;
        ++in;
        --inLeft;
        if (std::string_view(from) == "UTF-8")
            while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80)
                ++in, --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

std::mutex g_mutex;
std::string g_published; // UTF-8 text this program last put on the system clipboard

} // namespace

std::string Cp932ToUtf8(std::string_view text) {
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return Convert("UTF-8", "CP932", lf, "\xEF\xBF\xBD");
}

std::string Utf8ToCp932(std::string_view text) {
    std::string cp932 = Convert("CP932", "UTF-8", text, "?");
    std::string crlf;
    crlf.reserve(cp932.size());
    for (size_t i = 0; i < cp932.size(); ++i) {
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
    g_published.clear();
    fw::ClipboardLostOwnership();
}

} // namespace platform
