#include "platform/os/UserSettings.h"

#include "platform/os/XdgDirs.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace platform {

namespace {

// A settings file is a few lines; anything far larger is not one.
constexpr std::streamoff kMaxFileSize = 1 << 20;

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<std::string> LoadFile() {
    std::ifstream in(UserSettingsPath(), std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileSize) return std::nullopt;
    in.seekg(0);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in.read(text.data(), size)) return std::nullopt;
    return text;
}

// Walks the file: sectionFound tells whether the key's section exists; the
// result is the value of name within it (first occurrence wins).
std::optional<std::string> Find(const std::string& key, const std::string* name,
                                bool* sectionFound) {
    *sectionFound = false;
    std::optional<std::string> text = LoadFile();
    if (!text) return std::nullopt;
    std::string_view rest(*text);
    bool inSection = false;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = Trim(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            inSection = close != std::string_view::npos && SameName(line.substr(1, close - 1), key);
            if (inSection) {
                *sectionFound = true;
                if (!name) return std::string();
            }
            continue;
        }
        if (!inSection || !name) continue;
        size_t eq = line.find('=');
        if (eq == std::string_view::npos || !SameName(Trim(line.substr(0, eq)), *name)) continue;
        std::string_view value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace

std::string UserSettingsPath() {
    return ConfigHome() + "/velmora/registry.ini";
}

bool UserSettingKeyExists(const std::string& key) {
    bool found = false;
    Find(key, nullptr, &found);
    return found;
}

std::optional<std::string> ReadUserSetting(const std::string& key, const std::string& name) {
    bool found = false;
    return Find(key, &name, &found);
}

} // namespace platform
