/*
 * Translates Windows-style paths to the names found on disk and locates programs, temporary files
 * and the settings file. Path text is cut at separators by a CP932-aware scan, because a backslash
 * byte can be the second half of a double-byte character. MapWindowsPath and SearchPath both rely
 * on FindInFolder to match names without regard to ASCII case. Failures are reported as an empty
 * string rather than an exception.
 */
#include "fw/core/paths.h"
#include "fw/core/nocase.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fw/core/cp932.h"

namespace {

// Must be called once for each index in order, starting with inTrail false, since each call
// prepares the state for the next. In the bytes 0x83 0x5C the second is skipped as a trail byte,
// though alone it would be a backslash.
bool IsSep(std::string_view s, size_t i, bool& inTrail) {
    // Caller walks forward; inTrail says byte i is a trail byte.
    if (inTrail) {
        inTrail = false;
        return false;
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '/') return true;
    if (IsCp932LeadByte(c) && i + 1 < s.size()) {
        inTrail = true;
        return false;
    }
    return c == '\\';
}

// Positions of the separators of s.
std::vector<size_t> Separators(std::string_view s) {
    std::vector<size_t> seps;
    bool trail = false;
    for (size_t i = 0; i < s.size(); ++i)
        if (IsSep(s, i, trail)) seps.push_back(i);
    return seps;
}

bool HasDrive(std::string_view s) {
    return s.size() >= 2 && s[1] == ':' &&
           ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'));
}


bool IsRegularFile(const std::string& p) {
    // stat follows symbolic links, so a link to a regular file passes and a folder does not.
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string WithSlash(std::string d) {
    // An empty folder stays empty; adding a slash would turn it into the root.
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

} // namespace

CString fw::GetProgramPath() {
    std::vector<char> buf(PATH_MAX);
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return CString();
    // readlink writes no terminating NUL, so the length has to be passed along.
    return CString(buf.data(), static_cast<int>(n));
}

CString fw::GetProgramFolder() {
    std::string p = GetProgramPath().str();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? CString() : CString(p.substr(0, slash + 1));
}

CString fw::GetCurrentDir() {
    std::vector<char> buf(PATH_MAX);
    if (!::getcwd(buf.data(), buf.size())) return CString();
    return CString(buf.data());
}

// "C:\data\a.b.txt" splits into "C:", "\data\", "a.b" and ".txt". The folder keeps its last
// separator and the extension its dot, so MakePath joins the parts back unchanged. Null outputs
// are skipped, and a null path gives empty parts.
void fw::SplitPath(const char* path, CString* drive, CString* dir, CString* fname, CString* ext) {
    std::string_view s = path ? path : "";
    std::string_view d;
    if (HasDrive(s)) {
        d = s.substr(0, 2);
        s.remove_prefix(2);
    }
    std::vector<size_t> seps = Separators(s);
    size_t nameStart = seps.empty() ? 0 : seps.back() + 1;
    std::string_view folder = s.substr(0, nameStart), name = s.substr(nameStart);
    // The extension starts at the last '.' of the name (CP932 trail bytes are never '.').
    size_t dot = name.rfind('.');
    std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
    std::string_view e = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    if (drive) *drive = CString(d);
    if (dir) *dir = CString(folder);
    if (fname) *fname = CString(base);
    if (ext) *ext = CString(e);
}

CString fw::MakePath(const char* drive, const char* dir, const char* fname, const char* ext) {
    std::string r = drive ? drive : "";
    std::string d = dir ? dir : "";
    if (!d.empty()) {
        r += d;
        std::vector<size_t> seps = Separators(d);
        // The last byte alone cannot tell whether a separator is already there, as it may be a
        // trail byte equal to a backslash.
        if (seps.empty() || seps.back() != d.size() - 1) r += '/';
    }
    if (fname) r += fname;
    if (ext && *ext) {
        if (*ext != '.') r += '.';
        r += ext;
    }
    return CString(r);
}

// Returns the name as spelt on disk, without the folder. An exact match wins, and lstat accepts
// even a dangling link; otherwise the first match in readdir order is taken, so names differing
// only in case have no fixed winner.
CString fw::FindInFolder(const char* folder, const char* name) {
    if (!name || !*name) return CString();
    std::string dir = folder && *folder ? folder : ".";
    std::string exact = WithSlash(dir) + name;
    struct stat st;
    if (::lstat(exact.c_str(), &st) == 0) return CString(name);
    DIR* d = ::opendir(dir.c_str());
    if (!d) return CString();
    CString found;
    while (struct dirent* e = ::readdir(d)) {
        if (fw::EqualNoCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

// Drops the drive, joins the components with '/' and respells each one as on disk:
// "C:\Data\Save.dat" becomes "/data/save.dat" if those are the names there. Without a leading
// separator the path is taken relative to base, or to the current folder, so "C:x" is relative
// too.
CString fw::MapWindowsPath(const char* path, const char* base) {
    if (!path) return CString();
    std::string_view s = path;
    if (HasDrive(s)) s.remove_prefix(2);
    // Components between separators.
    std::vector<std::string> parts;
    std::vector<size_t> seps = Separators(s);
    bool absolute = !seps.empty() && seps.front() == 0;
    size_t start = 0;
    for (size_t i = 0; i <= seps.size(); ++i) {
        size_t end = i < seps.size() ? seps[i] : s.size();
        // Empty components vanish, so doubled and trailing separators are not kept.
        if (end > start) parts.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
    std::string result;
    if (absolute) {
        result = "/";
    } else {
        result = WithSlash(base && *base ? std::string(base) : GetCurrentDir().str());
    }
    bool resolving = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        std::string spelt = p;
        // After the first component that is not found, the rest keep their given spelling, so the
        // path of a file yet to be created still comes out.
        if (resolving && p != "." && p != "..") {
            CString onDisk = FindInFolder(result.c_str(), p.c_str());
            if (onDisk.IsEmpty())
                resolving = false;
            else
                spelt = onDisk.str();
        }
        result += spelt;
        if (i + 1 < parts.size()) result += '/';
    }
    return CString(result);
}

CString fw::SearchPath(const char* name, const char* ext) {
    if (!name || !*name) return CString();
    std::string n = name;
    // A name with a folder or drive is only mapped, not searched for, and ext is not added to it.
    if (!Separators(n).empty() || HasDrive(n)) {
        std::string p = MapWindowsPath(name).str();
        return IsRegularFile(p) ? CString(p) : CString();
    }
    // With ".exe", "tool" becomes "tool.exe" but "tool.v2" stays as it is.
    if (ext && *ext && n.find('.') == std::string::npos) n += ext;

    std::vector<std::string> folders;
    folders.push_back(GetProgramFolder().str());
    folders.push_back(GetCurrentDir().str());
    if (const char* env = std::getenv("PATH")) {
        std::string_view pv = env;
        size_t start = 0;
        while (start <= pv.size()) {
            size_t colon = pv.find(':', start);
            if (colon == std::string_view::npos) colon = pv.size();
            std::string f(pv.substr(start, colon - start));
            if (!f.empty()) folders.push_back(f);
            start = colon + 1;
        }
    }
    for (const std::string& f : folders) {
        // The program or current folder may have come back empty, and FindInFolder would read that
        // as ".".
        if (f.empty()) continue;
        CString onDisk = FindInFolder(f.c_str(), n.c_str());
        if (onDisk.IsEmpty()) continue;
        std::string full = WithSlash(f) + onDisk.str();
        // A match that is not a regular file, such as a folder, lets the search go on to the next
        // entry.
        if (IsRegularFile(full)) return CString(full);
    }
    return CString();
}

CString fw::GetTempPath() {
    const char* env = std::getenv("TMPDIR");
    struct stat st;
    // TMPDIR counts only if it names an existing folder.
    std::string dir = env && *env && ::stat(env, &st) == 0 && S_ISDIR(st.st_mode) ? env : "/tmp";
    return CString(WithSlash(dir));
}

// Leaves an empty file on disk to reserve the name, so the caller has to delete it. The number
// starts from the process id and tick count and wraps at FFFF, trying each of the 65536 values at
// most once.
CString fw::GetTempFileName(const char* folder, const char* prefix) {
    std::string dir = WithSlash(folder && *folder ? folder : ".");
    std::string pre = Cp932Truncate(prefix ? prefix : "", 3);
    unsigned start = static_cast<unsigned>(::getpid()) ^ GetTickCount();
    for (unsigned i = 0; i < 0x10000; ++i) {
        char unique[8];
        std::snprintf(unique, sizeof unique, "%04X", (start + i) & 0xFFFF);
        std::string path = dir + pre + unique + ".TMP";
        // O_EXCL makes the existence test and the creation one step, so two processes cannot get
        // the same name.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return CString(path);
        }
        // Other errors, such as a missing folder, would recur for each number.
        if (errno != EEXIST) break;
    }
    return CString();
}

DWORD fw::GetTickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // The cast keeps only the low bits, so the count wraps; measure intervals by unsigned
    // subtraction.
    return static_cast<DWORD>(ms.count());
}

void Sleep(DWORD ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace fw {

CString GetUserSettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    // A relative value is ignored, as the XDG convention requires, and HOME is used instead.
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] == '/' ? home : "") + "/.config";
    }
    return CString(base + "/velmora/registry.ini");
}

}  // namespace fw
