// Registration of the schematic file type with the desktop: a MIME type
// "application/x-velmora-schematic" for *.VL2 files and a desktop entry
// "Velmora" that opens them, under $XDG_DATA_HOME.
#pragma once

#include <string>

namespace platform {

extern const char kSchematicMimeType[];

struct FileTypeRegistration {
    bool ok = false; // both files exist (written now or before)
    bool wroteMimeType = false;
    bool wroteDesktopEntry = false;
    std::string error;
};

// Writes each of the two files only when it is missing, so a file the user
// has edited is never replaced; then asks the desktop's databases to take up
// what was written (when their update tools are installed).  programPath is
// the absolute path of the program the desktop entry starts.
FileTypeRegistration RegisterShellFileTypes(const std::string& programPath);

// The Exec= value that starts programPath with one file, quoted and escaped
// by the desktop entry rules; empty for a path the rules cannot carry
// (control characters).
std::string DesktopExecLine(const std::string& programPath);

} // namespace platform
