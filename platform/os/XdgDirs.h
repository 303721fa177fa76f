// The per-user base folders of the XDG base directory rules: the variable
// when it holds an absolute path, else the default under the home folder.
#pragma once

#include <string>

namespace platform {

std::string HomeFolder();
std::string ConfigHome(); // $XDG_CONFIG_HOME or ~/.config
std::string DataHome();   // $XDG_DATA_HOME or ~/.local/share

// Creates the folder and its missing parents (mode 0700 for new ones, as the
// XDG rules ask); true when it exists afterwards.
bool MakeFolders(const std::string& path);

} // namespace platform
