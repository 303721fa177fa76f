// Opening a file with the application the desktop associates with it.
#pragma once

#include <string>

namespace platform {

// Opens the file with xdg-open and returns at once.  The name may be a
// Windows path (as stored in a schematic); a relative one is taken from
// folder (or the current folder when none is given), never by changing the
// current directory.  It reaches xdg-open as one argument whatever characters
// it holds; no shell sees it.  False, with error text, when the file does not
// exist or xdg-open cannot be started.
bool ShellOpen(const std::string& file, const std::string& folder = std::string(),
               std::string* error = nullptr);

} // namespace platform
