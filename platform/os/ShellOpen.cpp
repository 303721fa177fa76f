#include "platform/os/ShellOpen.h"

#include "fw/core/paths.h"
#include "platform/os/Process.h"

#include <sys/stat.h>

namespace platform {

bool ShellOpen(const std::string& file, const std::string& folder, std::string* error) {
    if (file.empty()) {
        if (error) *error = "no file name";
        return false;
    }
    // Comments may name Windows paths: backslashes and a drive letter are
    // mapped, and each folder and the name are matched as the disk spells
    // them.  The result is absolute, so no name reaches xdg-open as an option.
    std::string path = fw::MapWindowsPath(file.c_str(), folder.c_str()).str();
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (error) *error = "\"" + path + "\" does not exist";
        return false;
    }
    return SpawnDetached({"xdg-open", path}, error);
}

} // namespace platform
