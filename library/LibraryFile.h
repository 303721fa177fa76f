// File access of the part library code: reading a whole library file safely
// and resolving a library path stored in a settings file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "fw/core/types.h"

// Reads the regular file at path into out (replacing its contents).  Fails
// for anything that is not a regular file (a folder, a device, a pipe: it
// could block or never end) and for a file larger than maxSize.
bool ReadLibraryFile(const char* path, size_t maxSize, std::vector<BYTE>& out);

// The file a library path from a settings file names.  Backslashes become
// slashes and a drive letter ("C:") is dropped; a relative path is taken
// from baseFolder.  When the path does not exist as written, each component
// is matched without regard to case within its folder.  The result is only
// a path: nothing in it is interpreted beyond that.
std::string ResolveLibraryPath(const std::string& stored, const std::string& baseFolder);
