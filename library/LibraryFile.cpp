/*
 * Reads whole library files into memory and turns stored library paths into ones that can be
 * opened here. The two functions are independent: a caller first resolves a path, then passes the
 * result on for reading. Resolution tries the path as written and searches folders only when that
 * fails, so exact spelling wins.
 */
#include "library/LibraryFile.h"

#include <cerrno>
#include <strings.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReadLibraryFile(const char* path, size_t maxSize, std::vector<BYTE>& out) {
    out.clear();
    if (!path || !*path) return false;
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // The check runs on the open descriptor, not the path, so the file checked is the file read.
    // Testing for a negative size first keeps the cast from yielding a huge value.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= maxSize;
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < out.size()) {
            ssize_t n = read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR) continue;
            // End of data before the expected size means the file shrank meanwhile; the result is
            // then a failure with out empty. An empty file skips the loop and succeeds.
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        ok = got == out.size();
        if (!ok) out.clear();
    }
    close(fd);
    return ok;
}

namespace {

bool Exists(const std::string& p) {
    struct stat st;
    return stat(p.c_str(), &st) == 0;
}

// The entry of folder whose name equals name without regard to ASCII case.
std::string MatchNoCase(const std::string& folder, const std::string& name) {
    DIR* d = opendir(folder.empty() ? "/" : folder.c_str());
    // Returning name unchanged, here or when nothing matches, leaves a path that simply fails to
    // open later.
    if (!d) return name;
    std::string found = name;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name.c_str()) == 0) {
            found = e->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

} // namespace

std::string ResolveLibraryPath(const std::string& stored, const std::string& baseFolder) {
    std::string p = stored;
    for (char& c : p)
        if (c == '\\') c = '/';
    // "C:\LIB\A.LIB" becomes "/LIB/A.LIB", while "C:A.LIB" becomes the relative "A.LIB" and gets
    // the base folder below.
    if (p.size() >= 2 && p[1] == ':' &&
        ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')))
        p.erase(0, 2);
    if (p.empty()) return p;
    if (p[0] != '/') {
        std::string base = baseFolder.empty() ? "." : baseFolder;
        if (base.back() != '/') base += '/';
        p = base + p;
    }
    if (Exists(p)) return p;
    // Walk the components, matching each one without regard to case.
    const bool absolute = p[0] == '/';
    // An absolute path starts empty because each step adds its own slash: "/lib/a.lib" can grow to
    // "/Lib" and then "/Lib/A.LIB".
    std::string result = absolute ? "" : ".";
    size_t pos = 0;
    while (pos <= p.size()) {
        size_t next = p.find('/', pos);
        if (next == std::string::npos) next = p.size();
        std::string comp = p.substr(pos, next - pos);
        if (!comp.empty()) {
            std::string candidate = result + "/" + comp;
            if (!Exists(candidate) && comp != "." && comp != "..")
                candidate = result + "/" + MatchNoCase(result.empty() ? "/" : result, comp);
            result = candidate;
        }
        pos = next + 1;
    }
    return result.empty() ? "/" : result;
}
