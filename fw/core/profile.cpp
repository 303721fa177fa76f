/*
 * Answers lookups in INI files from parsed copies held in memory and rewrites a file when a
 * setting changes. Each public call with usable arguments takes the single lock, asks Current for
 * the parsed file, which compares a fresh stat with the remembered one and calls Load on a
 * difference, and then searches the list of lines. A write edits a private copy of that list,
 * joins the lines' text again, replaces the file and loads it anew into the cache. Comments and
 * malformed lines travel through as plain text, so they survive a rewrite.
 */
#include "fw/core/profile.h"
#include "fw/core/nocase.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "fw/core/CFile.h"
#include "fw/core/cp932.h"
#include "fw/core/crt.h"

namespace {

// Only space and tab count as blank, so a CR inside a line is not trimmed away.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}


// One line of the file as it stands, with what it means.
struct Line {
    // Comments, empty lines and lines that parse as neither a header nor a key stay as other.
    // Lookups skip them, and a rewrite puts their text back.
    enum Kind { other, section, key } kind = other;
    std::string text;  // the line without its line end
    std::string name;  // section or key name, trimmed
    std::string value; // key value, trimmed (quotes still on)
};

// Classifies one line. A '[' without a later ']' and text without '=' stay as other. Text after
// the ']' is ignored for the name but stays in text.
Line ParseLine(std::string text) {
    Line l;
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '[') {
        size_t close = t.find(']');
        if (close != std::string_view::npos) {
            l.kind = Line::section;
            l.name = std::string(Trim(t.substr(1, close - 1)));
        }
    } else if (!t.empty() && t.front() != ';') {
        // The first '=' splits the line, so a value may contain more of them: "a = b=c" gives the
        // name "a" and the value "b=c".
        size_t eq = t.find('=');
        if (eq != std::string_view::npos) {
            l.kind = Line::key;
            l.name = std::string(Trim(t.substr(0, eq)));
            l.value = std::string(Trim(t.substr(eq + 1)));
        }
    }
    // The move must come last, because t is a view into text; name and value are already copies.
    l.text = std::move(text);
    return l;
}

struct IniFile {
    bool exists = false;
    bool tooLarge = false; // or unreadable: not to be written over
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime {};
    std::vector<Line> lines;
};

// The lock guards the map and every parsed file in it. References into files are used only while
// it is held.
struct Cache {
    std::mutex lock;
    std::map<std::string, IniFile> files;
};

Cache& TheCache() {
    static Cache c;
    return c;
}

// Compares device, inode, size and modification time to the nanosecond. A file replaced by rename
// normally shows up through its inode even when size and time agree.
bool SameStat(const IniFile& f, const struct stat& st) {
    return f.exists && f.dev == st.st_dev && f.ino == st.st_ino && f.size == st.st_size &&
           f.mtime.tv_sec == st.st_mtim.tv_sec && f.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// Reads and parses the file without throwing CFileException for a failed read: failures come back
// as an IniFile without lines. Only a missing file leaves exists false, which lets a later write
// create it.
IniFile Load(const std::string& path) {
    IniFile f;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return f; // missing: every key has its default
    f.exists = true;
    CFile file;
    if (!S_ISREG(st.st_mode) || !file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) {
        // There but unreadable: read as empty and never written over.
        f.tooLarge = true;
        return f;
    }
    // The stat is taken before the data is read. If the file changes in between, the next stat
    // differs from this one and the file is loaded again.
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.size = st.st_size;
    f.mtime = st.st_mtim;
    // The size is checked before the buffer is allocated, which also keeps the cast to UINT below
    // in range.
    if (static_cast<unsigned long long>(st.st_size) > kMaxProfileFileSize) {
        f.tooLarge = true;
        return f;
    }
    std::string data(static_cast<size_t>(st.st_size), '\0');
    try {
        // Read may deliver fewer bytes than stat announced; shrinking data keeps the padding NULs
        // out of the last line.
        data.resize(file.Read(data.data(), static_cast<UINT>(data.size())));
    } catch (const CFileException&) {
        f.tooLarge = true;
        return f;
    }
    size_t pos = 0;
    // A last line without LF still counts, while a final LF adds no empty line: "a\r\nb" and
    // "a\r\nb\r\n" both give the lines "a" and "b".
    while (pos < data.size()) {
        size_t lf = data.find('\n', pos);
        size_t end = lf == std::string::npos ? data.size() : lf;
        std::string text = data.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r') text.pop_back();
        f.lines.push_back(ParseLine(std::move(text)));
        pos = lf == std::string::npos ? data.size() : lf + 1;
    }
    return f;
}

// The cached parse of the file, brought up to date.  Caller holds the lock.
IniFile& Current(Cache& c, const std::string& path) {
    struct stat st;
    bool present = ::stat(path.c_str(), &st) == 0;
    auto it = c.files.find(path);
    if (it != c.files.end()) {
        // A missing file is cached too: while it stays missing its empty entry is reused, and once
        // it appears the entry no longer fits and is loaded again.
        if (present ? SameStat(it->second, st) : !it->second.exists) return it->second;
    }
    return c.files[path] = Load(path);
}

// Index of the first line of the first section called name, or -1.
long FindSection(const IniFile& f, std::string_view name) {
    for (size_t i = 0; i < f.lines.size(); ++i)
        if (f.lines[i].kind == Line::section && fw::EqualNoCase(f.lines[i].name, name))
            return static_cast<long>(i);
    return -1;
}

// End (exclusive) of the section starting at line s.
size_t SectionEnd(const IniFile& f, size_t s) {
    size_t i = s + 1;
    while (i < f.lines.size() && f.lines[i].kind != Line::section)
        ++i;
    return i;
}

// Searches only the first section of that name; a key that stands only in a later one of the same
// name is not found. An empty optional means missing, which differs from a key with an empty
// value.
std::optional<std::string> FindValue(const IniFile& f, std::string_view section,
                                     std::string_view key) {
    long s = FindSection(f, section);
    if (s < 0) return std::nullopt;
    size_t e = SectionEnd(f, static_cast<size_t>(s));
    for (size_t i = static_cast<size_t>(s) + 1; i < e; ++i)
        if (f.lines[i].kind == Line::key && fw::EqualNoCase(f.lines[i].name, key)) {
            std::string v = f.lines[i].value;
            // The length test keeps a lone quote character from being taken as both the opening
            // and the closing one.
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return v;
        }
    return std::nullopt;
}

// A null section lists the section names, each once in its first spelling. Otherwise the keys of
// the first matching section are listed in file order, repeated keys included.
std::vector<std::string> Names(const IniFile& f, const char* section) {
    std::vector<std::string> out;
    if (!section) {
        for (const Line& l : f.lines)
            if (l.kind == Line::section) {
                bool dup = false;
                for (const std::string& n : out)
                    dup = dup || fw::EqualNoCase(n, l.name);
                if (!dup) out.push_back(l.name);
            }
        return out;
    }
    long s = FindSection(f, section);
    if (s < 0) return out;
    size_t e = SectionEnd(f, static_cast<size_t>(s));
    for (size_t i = static_cast<size_t>(s) + 1; i < e; ++i)
        if (f.lines[i].kind == Line::key) out.push_back(f.lines[i].name);
    return out;
}

// size counts the closing NUL: with size 5 at most 4 bytes of text are copied.
DWORD CopyOut(std::string_view v, char* buf, DWORD size) {
    if (!buf || size == 0) return 0;
    size_t n = Cp932TruncateLength(v, size - 1);
    std::memcpy(buf, v.data(), n);
    buf[n] = 0;
    return static_cast<DWORD>(n);
}

// Writes the names one after another, each with its NUL, and one NUL more at the end. The return
// value leaves out that last NUL.
DWORD CopyList(const std::vector<std::string>& names, char* buf, DWORD size) {
    if (!buf || size == 0) return 0;
    // One byte holds only the end mark, and size - 2 below would wrap around.
    if (size == 1) {
        buf[0] = 0;
        return 0;
    }
    size_t used = 0;
    for (const std::string& n : names) {
        // One byte stays reserved for the final NUL. With size 8, "ab" takes 3 bytes; "cdef" would
        // need 5 more and pass the limit of 7, so "cde" is copied, bytes 6 and 7 become NUL and 6
        // is returned.
        if (used + n.size() + 1 > size - 1) {
            // Cut list: as much of the name as fits, then two NULs (the
            // names before may already fill the buffer to its last byte).
            size_t room = used < size - 2 ? size - 2 - used : 0;
            size_t k = Cp932TruncateLength(n, room);
            std::memcpy(buf + used, n.data(), k);
            buf[used + k] = 0;
            buf[size - 1] = 0;
            buf[size - 2] = 0;
            return size - 2;
        }
        std::memcpy(buf + used, n.data(), n.size());
        used += n.size();
        buf[used++] = 0;
    }
    buf[used] = 0;
    return static_cast<DWORD>(used);
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

DWORD GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                              DWORD size, const char* fileName) {
    if (!fileName) return CopyOut(def ? def : "", buf, size);
    Cache& c = TheCache();
    std::lock_guard<std::mutex> g(c.lock);
    IniFile& f = Current(c, fileName);
    // The section is tested first inside Names, so a null section lists the sections even when a
    // key is given.
    if (!section || !key) return CopyList(Names(f, section), buf, size);
    std::optional<std::string> v = FindValue(f, section, key);
    // A key present with an empty value gives an empty string, not def.
    return CopyOut(v ? *v : std::string(def ? def : ""), buf, size);
}

// Unlike the buffer form, a null section or key lists nothing here and gives def.
CString GetPrivateProfileString(const char* section, const char* key, const char* def,
                                const char* fileName) {
    if (!fileName || !section || !key) return CString(def);
    Cache& c = TheCache();
    std::lock_guard<std::mutex> g(c.lock);
    std::optional<std::string> v = FindValue(Current(c, fileName), section, key);
    return v ? CString(*v) : CString(def);
}

UINT GetPrivateProfileInt(const char* section, const char* key, int def, const char* fileName) {
    if (!fileName || !section || !key) return static_cast<UINT>(def);
    Cache& c = TheCache();
    std::lock_guard<std::mutex> g(c.lock);
    std::optional<std::string> v = FindValue(Current(c, fileName), section, key);
    if (!v || v->empty()) return static_cast<UINT>(def);
    // "-1" comes back as 0xFFFFFFFF, which is -1 again once taken as int.
    return static_cast<UINT>(VAtoi(v->c_str()));
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
    if (!fileName || !section) return FALSE;
    std::string_view sec = Trim(section);
    if (sec.empty() || HasLineBreak(sec) || sec.find_first_of("[]") != std::string_view::npos)
        return FALSE;
    std::string_view k = key ? Trim(key) : std::string_view();
    // A key starting with '[' or ';' would be read back as a header or a comment, and one with '='
    // would be split at the wrong place.
    if (key && (k.empty() || HasLineBreak(k) || k.find('=') != std::string_view::npos ||
                k.front() == '[' || k.front() == ';'))
        return FALSE;
    if (value && HasLineBreak(value)) return FALSE;

    Cache& c = TheCache();
    std::lock_guard<std::mutex> g(c.lock);
    IniFile f = Current(c, fileName); // a copy: the cache changes only on success
    if (f.tooLarge) return FALSE;

    bool changed = false;
    if (!key) {
        // Delete every section of that name.
        for (long s; (s = FindSection(f, sec)) >= 0;) {
            size_t e = SectionEnd(f, static_cast<size_t>(s));
            f.lines.erase(f.lines.begin() + s, f.lines.begin() + static_cast<long>(e));
            changed = true;
        }
    } else if (!value) {
        // Deleting a key goes through every section of that name, not just the first, so no
        // duplicate remains to take its place.
        for (size_t i = 0; i < f.lines.size(); ++i) {
            if (f.lines[i].kind != Line::section || !fw::EqualNoCase(f.lines[i].name, sec)) continue;
            size_t e = SectionEnd(f, i);
            // Runs backwards so that an erase moves only lines already looked at.
            for (size_t j = e; j-- > i + 1;)
                if (f.lines[j].kind == Line::key && fw::EqualNoCase(f.lines[j].name, k)) {
                    f.lines.erase(f.lines.begin() + static_cast<long>(j));
                    changed = true;
                }
        }
    } else {
        std::string text = std::string(k) + "=" + value;
        long s = FindSection(f, sec);
        if (s < 0) {
            f.lines.push_back(ParseLine("[" + std::string(sec) + "]"));
            f.lines.push_back(ParseLine(text));
        } else {
            size_t e = SectionEnd(f, static_cast<size_t>(s));
            // lastKey starts at the header, so a section without keys gets its new line directly
            // below it. With the header at 4, keys at 5 and 7 and a blank line at 8, the new key
            // goes in at 8, before the blank line.
            size_t at = static_cast<size_t>(s) + 1, lastKey = static_cast<size_t>(s);
            bool done = false;
            for (; at < e; ++at) {
                if (f.lines[at].kind != Line::key) continue;
                lastKey = at;
                if (fw::EqualNoCase(f.lines[at].name, k)) {
                    // The whole line is replaced, so the key takes the caller's spelling and
                    // blanks around '=' disappear.
                    f.lines[at] = ParseLine(text);
                    done = true;
                    break;
                }
            }
            if (!done)
                f.lines.insert(f.lines.begin() + static_cast<long>(lastKey) + 1, ParseLine(text));
        }
        changed = true;
    }
    // Deleting something that is not there succeeds without touching the file.
    if (!changed) return TRUE;

    std::string out;
    for (const Line& l : f.lines) {
        out += l.text;
        out += "\r\n";
    }
    if (!fw::WriteFileSafely(fileName, out.data(), out.size())) return FALSE;
    // Loading again records the new file's stat data; the old entry would no longer match it.
    c.files[fileName] = Load(fileName);
    return TRUE;
}

// Empty when an argument is null, the file is missing or the section does not exist; these cases
// look alike to the caller.
std::vector<CString> fw::GetPrivateProfileKeys(const char* section, const char* fileName) {
    std::vector<CString> out;
    if (!section || !fileName) return out;
    Cache& c = TheCache();
    std::lock_guard<std::mutex> g(c.lock);
    for (std::string& n : Names(Current(c, fileName), section))
        out.emplace_back(std::move(n));
    return out;
}

std::vector<CString> fw::GetPrivateProfileSections(const char* fileName) {
    std::vector<CString> out;
    if (!fileName) return out;
    Cache& c = TheCache();
    std::lock_guard<std::mutex> g(c.lock);
    for (std::string& n : Names(Current(c, fileName), nullptr))
        out.emplace_back(std::move(n));
    return out;
}
