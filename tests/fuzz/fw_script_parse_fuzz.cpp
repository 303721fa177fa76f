// The script language of `velmora --script`: arbitrary text parsed into
// commands (nothing is run), and every word tried as a key stroke.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fw/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::script::ParseResult r = fw::script::ParseScript(text);
    (void)r;
    fw::script::KeyStroke key;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ' ' || text[i] == '\n') {
            fw::script::ParseKeyStroke(text.substr(start, i - start), key);
            start = i + 1;
        }
    return 0;
}
