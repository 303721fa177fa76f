/*
 * Finds the per-user base folders from the environment and creates folder paths on demand.
 */
#include "platform/os/XdgDirs.h"

#include <cerrno>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string FromVariable(const char* name, const char* underHome) {
    const char* value = std::getenv(name);
    if (value && value[0] == '/') return value; // relative values are to be ignored
    return HomeFolder() + underHome;
}

} // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // Without an absolute HOME, the password database entry of the real user ID decides.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::string ConfigHome() {
    return FromVariable("XDG_CONFIG_HOME", "/.config");
}
std::string DataHome() {
    return FromVariable("XDG_DATA_HOME", "/.local/share");
}

bool MakeFolders(const std::string& path) {
    struct stat st;
    if (path.empty()) return false;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = path.find_last_of('/');
    // Parents come first: for "/a/b" with neither there, "/a" is made before "/a/b". The slash > 0
    // test stops the recursion below the root.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return false;
    // EEXIST can mean that another process made the path after the first stat, so a second stat
    // checks that it is a folder.
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return false;
}

} // namespace platform
