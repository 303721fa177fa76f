/*
 * Wraps one dlopen handle that a single object owns at a time. LoadFromProgramFolder builds a full
 * path and passes it to Load, which drops the earlier library before it tries the new one; Symbol
 * then looks names up in the current handle. Failures leave their reason in m_error, which Load
 * clears but a successful Symbol call does not.
 */
#include "platform/os/DynamicLibrary.h"

#include "fw/core/paths.h"

#include <dlfcn.h>

#include <utility>

namespace platform {

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_path(std::move(other.m_path)),
      m_error(std::move(other.m_error)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        // Closes the handle held so far before it is overwritten; the exchange then empties other,
        // so two destructors never close one handle.
        Unload();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_path = std::move(other.m_path);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool DynamicLibrary::Load(const std::string& absolutePath) {
    Unload();
    m_error.clear();
    if (absolutePath.empty() || absolutePath[0] != '/') {
        m_error = "refusing to load \"" + absolutePath + "\": the path is not absolute";
        return false;
    }
    dlerror();
    // RTLD_NOW makes unresolved functions fail here instead of at their first call; RTLD_LOCAL
    // keeps the library's symbols from serving libraries loaded later.
    m_handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = "cannot load \"" + absolutePath + "\": " + (why ? why : "unknown error");
        return false;
    }
    m_path = absolutePath;
    return true;
}

bool DynamicLibrary::LoadFromProgramFolder(const std::string& fileName) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." ||
        fileName == "..") {
        Unload();
        m_error = "refusing to load \"" + fileName + "\": not a file name";
        return false;
    }
    std::string folder = fw::GetProgramFolder().str();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // An empty program folder leaves a bare name here, which Load refuses.
    return Load(folder + fileName);
}

void* DynamicLibrary::Symbol(const char* name) {
    if (!m_handle) {
        m_error = std::string("cannot look up \"") + name + "\": no library is loaded";
        return nullptr;
    }
    // Clears any older message, so that the one read below belongs to this lookup.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (!address) {
        const char* why = dlerror();
        m_error = std::string("\"") + name + "\" not found in \"" + m_path + "\"" +
                  (why ? std::string(": ") + why : std::string());
    }
    return address;
}

void DynamicLibrary::Unload() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
    m_path.clear();
}

} // namespace platform
