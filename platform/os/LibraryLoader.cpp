/*
 * Installs a callback that opens a library with DynamicLibrary and returns it wrapped in a
 * fw::LoadedLibrary that owns it.
 */
#include "platform/os/LibraryLoader.h"

#include <memory>
#include <string>
#include <utility>

#include "fw/core/DynLoad.h"
#include "platform/os/DynamicLibrary.h"

namespace platform {

namespace {

class DlLibrary : public fw::LoadedLibrary {
  public:
    explicit DlLibrary(DynamicLibrary lib) : m_lib(std::move(lib)) {}
    void* Symbol(const char* name) override { return m_lib.Symbol(name); }

  private:
    DynamicLibrary m_lib;
};

} // namespace

void InstallLibraryLoader() {
    fw::SetLibraryLoader(
        [](const std::string& path, std::string* error) -> std::unique_ptr<fw::LoadedLibrary> {
            DynamicLibrary lib;
            if (!lib.Load(path)) {
                if (error) *error = lib.Error();
                return nullptr;
            }
            // The move empties lib, so its destructor at the end of the lambda does not close the
            // library just handed out.
            return std::make_unique<DlLibrary>(std::move(lib));
        });
}

} // namespace platform
