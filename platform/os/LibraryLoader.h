// The framework's library loader (fw/core/DynLoad.h) on dlopen, through
// DynamicLibrary, which loads absolute paths only.
#pragma once

namespace platform {

void InstallLibraryLoader();

} // namespace platform
