/*
 * Checks that a library path is absolute, then hands it to one process-wide loader kept under a
 * mutex. Failures come back as null with a reason.
 */
#include "fw/core/DynLoad.h"

#include <mutex>
#include <utility>

namespace fw {

namespace {

std::mutex g_lock;
LibraryLoader g_loader;

} // namespace

void SetLibraryLoader(LibraryLoader loader) {
    std::lock_guard<std::mutex> guard(g_lock);
    g_loader = std::move(loader);
}

std::unique_ptr<LoadedLibrary> LoadLibraryAt(const std::string& absolutePath, std::string* error) {
    std::string why;
    std::unique_ptr<LoadedLibrary> lib;
    if (absolutePath.empty() || absolutePath[0] != '/') {
        why = "refusing to load \"" + absolutePath + "\": the path is not absolute";
    } else {
        LibraryLoader loader;
        {
            std::lock_guard<std::mutex> guard(g_lock);
            // Copied under the lock and called outside it, so a loader that calls back into these
            // functions does not deadlock.
            loader = g_loader;
        }
        if (!loader)
            why = "cannot load \"" + absolutePath + "\": no library loader is installed";
        else if (!(lib = loader(absolutePath, &why)) && why.empty())
            why = "cannot load \"" + absolutePath + "\"";
    }
    // Success clears any older message in the caller's string.
    if (error) *error = lib ? std::string() : why;
    return lib;
}

} // namespace fw
