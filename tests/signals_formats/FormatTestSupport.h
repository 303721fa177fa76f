// Helpers of the file format tests: a temporary folder per test, whole-file
// reads and writes, and little-endian byte strings for building fixtures.
#pragma once

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace formattest {

using Bytes = std::vector<std::uint8_t>;

// The left operand is taken by value, so a chain such as Le16(a) + Le32(b) + body keeps appending
// to one moved buffer. Bytes is an alias of a std type, so callers need a using directive for this
// operator to be found.
inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Bytes Str(const std::string& s) {
    return Bytes(s.begin(), s.end());
}
// The casts keep the low 16 bits, least significant byte first: 0xFFFFFFFE, which is -2 as
// unsigned, gives fe ff. Le32 relies on this when it passes its whole value for the lower half.
inline Bytes Le16(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}
inline Bytes Le32(std::uint32_t v) {
    return Le16(v) + Le16(v >> 16);
}
inline Bytes Repeat(std::uint8_t b, std::size_t n) {
    return Bytes(n, b);
}
// "4142 ff" -> {0x41, 0x42, 0xff}; blanks are ignored.
inline Bytes Hex(const char* s) {
    Bytes out;
    // The high digit waits here, and -1 means none does. Blanks leave it alone, so a pair may be
    // split by one; a last digit without a partner is dropped.
    int hi = -1;
    for (; *s; ++s) {
        int v;
        if (*s >= '0' && *s <= '9')
            v = *s - '0';
        else if (*s >= 'a' && *s <= 'f')
            v = *s - 'a' + 10;
        else if (*s >= 'A' && *s <= 'F')
            v = *s - 'A' + 10;
        else
            continue;
        if (hi < 0) {
            hi = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

// A fresh folder under the temporary folder, removed with its files.
class TempFolder {
  public:
    TempFolder() {
        const char* base = getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/sigfmt-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // mkdtemp writes the chosen name over the X's, so it needs a writable, NUL-terminated
        // copy.
        if (mkdtemp(buf.data())) m_path = buf.data();
    }
    ~TempFolder() {
        for (const std::string& name : Names()) {
            std::string p = Path(name);
            // rmdir refuses a plain file, which then goes to unlink; an empty subfolder made by a
            // test goes at once.
            if (rmdir(p.c_str()) != 0) unlink(p.c_str());
        }
        rmdir(m_path.c_str());
    }
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(m_path.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            closedir(d);
        }
        // readdir promises no order, and the tests compare the names with a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string m_path;
};

// A file that cannot be opened gives the same empty result as an empty one.
inline Bytes ReadFile(const std::string& path) {
    Bytes out;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::uint8_t buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            out.insert(out.end(), buf, buf + n);
        std::fclose(f);
    }
    return out;
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that it also runs after a short write, and a failure to flush the last
    // bytes counts as an error.
    return std::fclose(f) == 0 && ok;
}

} // namespace formattest
