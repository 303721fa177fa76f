// A shared library loaded at run time.  Only absolute paths are accepted: a
// bare or relative name would let the loader's search order (or the current
// directory) decide which file runs inside the program.
#pragma once

#include <string>

namespace platform {

class DynamicLibrary {
  public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { Unload(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

    // Loads the library at the absolute path (unloading any earlier one).
    // False, with Error() saying why, for a relative name or a load failure.
    bool Load(const std::string& absolutePath);
    // Loads a library that ships beside the program (a bare file name).
    bool LoadFromProgramFolder(const std::string& fileName);
    // The address of an exported symbol, or null (with Error()) when the
    // library is not loaded or does not export it.
    void* Symbol(const char* name);
    template <class Function> Function GetFunction(const char* name) {
        return reinterpret_cast<Function>(Symbol(name));
    }
    void Unload();

    bool IsLoaded() const { return m_handle != nullptr; }
    const std::string& Path() const { return m_path; }
    const std::string& Error() const { return m_error; }

  private:
    void* m_handle = nullptr;
    std::string m_path;
    std::string m_error;
};

} // namespace platform
