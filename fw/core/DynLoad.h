// Shared libraries loaded at run time, through the loader that the platform
// installs (dlopen there).  Only absolute paths are loaded: a bare or
// relative name would let a search order, or the current folder, decide
// which file runs inside the program.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace fw {

// A loaded library; destroying it unloads the library.
class LoadedLibrary {
  public:
    virtual ~LoadedLibrary() = default;
    // The address of an exported symbol, or null.
    virtual void* Symbol(const char* name) = 0;
};

// Loads the library at an absolute path; null (with *error saying why) when
// it cannot be loaded.
using LibraryLoader = std::function<std::unique_ptr<LoadedLibrary>(const std::string& absolutePath,
                                                                   std::string* error)>;
// Installs the loader (an empty one removes it).
void SetLibraryLoader(LibraryLoader loader);

// Loads through the installed loader.  A path that is not absolute, or no
// loader installed, gives null and the reason in *error (when given).
std::unique_ptr<LoadedLibrary> LoadLibraryAt(const std::string& absolutePath,
                                             std::string* error = nullptr);

} // namespace fw
