/*
 * Turns text into file choices without a window: filter strings become pattern lists, folders
 * become sorted listings, and typed names become paths or a message to show. ResolveFileChoice is
 * the main path: SplitTypedNames cuts the text into names, JoinPath puts each under the folder,
 * and the disk is then asked what is there. Names and patterns are compared with ASCII letters
 * folded, so case makes no difference even on a disk that keeps it apart. Folders are opened with
 * std::error_code, so a missing one gives an empty result instead of an exception.
 */
#include "fw/dlg/FileSelection.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace fw {

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    // The size test comes first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

void Trim(std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t");
    // A string of blanks has no first character to keep, and substr(npos) would throw.
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Iterative wildcard match with one back-tracking point per '*'.
bool Match(const char* n, const char* p) {
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n) {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || (*p && Lower(*p) == Lower(*n))) {
            ++p, ++n;
        } else if (star) {
            // On a mismatch the last '*' swallows one more character and matching restarts after
            // it. For "aab" and "*ab", 'b' fails against the second 'a', resume moves to 1, and
            // "ab" then fits.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == 0;
}

// Finds an existing entry of the folder whose name equals name without
// regard to case; returns the full path or an empty string.
std::string FindNoCase(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (EqualNoCase(it->path().filename().string(), name)) return it->path().string();
    return {};
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<FileFilter> out;
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos <= filter.size()) {
        size_t bar = filter.find('|', pos);
        std::string part =
            filter.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos);
        // An empty part ends the list only where a name is due; in the place of patterns it is
        // kept. "Text|*.txt;*.log||" gives the parts "Text" and "*.txt;*.log" and then stops.
        if (part.empty() && (parts.size() % 2 == 0)) break; // "||" or the end
        parts.push_back(part);
        if (bar == std::string::npos) break;
        pos = bar + 1;
    }
    for (size_t i = 0; i < parts.size(); i += 2) {
        FileFilter f;
        f.name = parts[i];
        if (i + 1 < parts.size()) {
            const std::string& pats = parts[i + 1];
            size_t b = 0;
            while (b <= pats.size()) {
                size_t semi = pats.find(';', b);
                std::string p =
                    pats.substr(b, semi == std::string::npos ? std::string::npos : semi - b);
                Trim(p);
                if (!p.empty()) f.patterns.push_back(p);
                if (semi == std::string::npos) break;
                b = semi + 1;
            }
        }
        // A name that comes without patterns shows all files.
        if (f.patterns.empty()) f.patterns.push_back("*.*");
        out.push_back(std::move(f));
    }
    return out;
}

bool MatchFilePattern(const std::string& name, const std::string& pattern) {
    // "*.*" has to be caught before Match, which would insist on a dot and so miss a name like
    // "README".
    if (pattern == "*.*" || pattern == "*") return true;
    return Match(name.c_str(), pattern.c_str());
}

bool MatchFileFilter(const std::string& name, const FileFilter& filter) {
    for (const std::string& p : filter.patterns)
        if (MatchFilePattern(name, p)) return true;
    return false;
}

FolderListing ListFolder(const std::string& folder, const FileFilter* filter) {
    FolderListing out;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    if (ec) {
        out.error = ec.message();
        return out;
    }
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        // With an error code the type test does not throw; an entry whose type can't be read
        // counts as a file and goes through the filter.
        std::error_code tec;
        if (it->is_directory(tec))
            out.folders.push_back(name);
        else if (!filter || MatchFileFilter(name, *filter))
            out.files.push_back(name);
    }
    std::sort(out.folders.begin(), out.folders.end(), LessNoCase);
    std::sort(out.files.begin(), out.files.end(), LessNoCase);
    return out;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (name.empty()) return folder;
    // A name that starts with '/' is absolute and replaces the folder instead of being added to
    // it.
    if (name[0] == '/' || folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<std::string> SplitTypedNames(const std::string& typed, bool multiSelect) {
    std::vector<std::string> names;
    // Quotes part names only in a multiple selection: "a.txt" "b c.txt" gives a.txt and b c.txt.
    // Text outside the quotes counts as a name too, and a missing closing quote takes everything
    // that is left.
    if (multiSelect && typed.find('"') != std::string::npos) {
        size_t i = 0;
        while (i < typed.size()) {
            size_t q = typed.find('"', i);
            if (q == std::string::npos) {
                std::string rest = typed.substr(i);
                Trim(rest);
                if (!rest.empty()) names.push_back(rest);
                break;
            }
            std::string before = typed.substr(i, q - i);
            Trim(before);
            if (!before.empty()) names.push_back(before);
            size_t close = typed.find('"', q + 1);
            std::string inner =
                typed.substr(q + 1, close == std::string::npos ? std::string::npos : close - q - 1);
            if (!inner.empty()) names.push_back(inner);
            if (close == std::string::npos) break;
            i = close + 1;
        }
        return names;
    }
    std::string one = typed;
    Trim(one);
    // A lone quote is both front and back, and for it size() - 2 would wrap around; hence the
    // length test.
    if (one.size() >= 2 && one.front() == '"' && one.back() == '"')
        one = one.substr(1, one.size() - 2);
    if (!one.empty()) names.push_back(one);
    return names;
}

FileChoice ResolveFileChoice(bool open, const std::string& folder, const std::string& typed,
                             const std::string& defExt, DWORD flags) {
    FileChoice choice;
    bool multi = open && (flags & OFN_ALLOWMULTISELECT);
    std::vector<std::string> names = SplitTypedNames(typed, multi);
    // The failure returns fill in only the message and leave result at the value a new FileChoice
    // has.
    if (names.empty()) {
        choice.message = "ファイル名を入力してください。";
        return choice;
    }
    if (names.size() == 1) {
        std::string only = JoinPath(folder, names[0]);
        std::error_code ec;
        // Tested before the default extension is added, so typing "maps" enters a folder of that
        // name instead of choosing "maps.dat".
        if (fs::is_directory(only, ec)) {
            choice.result = FileChoice::Result::Folder;
            choice.paths.push_back(only);
            return choice;
        }
    }
    bool mustExist = open && (flags & OFN_FILEMUSTEXIST);
    bool pathMustExist = mustExist || (flags & OFN_PATHMUSTEXIST);
    bool anyExists = false;
    for (std::string name : names) {
        fs::path p(JoinPath(folder, name));
        // With defExt "dat", "save01" becomes "save01.dat", while "save01.txt" stays as typed.
        if (!defExt.empty() && p.filename().string().find('.') == std::string::npos)
            p += "." + defExt;
        std::error_code ec;
        fs::path parent = p.parent_path().empty() ? fs::path(".") : p.parent_path();
        if (pathMustExist && !fs::is_directory(parent, ec)) {
            choice.message = p.string() + "\r\nパスが存在しません。\r\nパスを確認してください。";
            choice.paths.clear();
            return choice;
        }
        bool exists = fs::exists(p, ec);
        if (!exists) {
            // Names match without regard to case within their folder.
            std::string real = FindNoCase(parent, p.filename().string());
            if (!real.empty()) {
                // Takes the spelling found on disk: typing "SAVE.DAT" where "save.dat" exists
                // chooses that file, and a save then asks before overwriting it if the flags call
                // for that.
                p = real;
                exists = true;
            }
        }
        if (mustExist && !exists) {
            choice.message = p.filename().string() +
                             "\r\nファイルが見つかりません。\r\nファイル名を確認してください。";
            // Drops the paths gathered from earlier names, so a failed choice does not return part
            // of a selection.
            choice.paths.clear();
            return choice;
        }
        anyExists = anyExists || exists;
        choice.paths.push_back(p.string());
    }
    if (!open && (flags & OFN_OVERWRITEPROMPT) && anyExists) {
        choice.result = FileChoice::Result::AskOverwrite;
        // Saving never splits the text into several names, so paths[0] is the only one. The paths
        // are already filled in, ready for the caller to use if the user agrees.
        choice.message = fs::path(choice.paths[0]).filename().string() +
                         " は既に存在します。\r\n上書きしますか?";
        return choice;
    }
    choice.result = FileChoice::Result::Ok;
    return choice;
}

} // namespace fw
