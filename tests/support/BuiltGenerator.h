// The netlist generator for in-process tests of the analysis: the program
// loads libQuorGenNet.so from its own folder, but test programs stand in
// build/tests while the built library stands in build/bin.  While a
// BuiltGenerator lives, the framework's library loader takes the path the
// analysis asks for and loads the built library in its place, counting loads
// and unloads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "fw/core/DynLoad.h"
#include "platform/os/DynamicLibrary.h"

namespace testkit {

struct BuiltGenerator {
    struct Library : fw::LoadedLibrary {
        Library(platform::DynamicLibrary l, int& unloads) : lib(std::move(l)), unloads(unloads) {}
        ~Library() override { ++unloads; }
        void* Symbol(const char* name) override { return lib.Symbol(name); }
        platform::DynamicLibrary lib;
        int& unloads;
    };
    BuiltGenerator() {
        fw::SetLibraryLoader([this](const std::string& path,
                                    std::string* error) -> std::unique_ptr<fw::LoadedLibrary> {
            asked.push_back(path);
            platform::DynamicLibrary lib;
            if (!lib.Load(std::string(VELMORA_BINARY_DIR) + "/bin/libQuorGenNet.so")) {
                if (error) *error = lib.Error();
                return nullptr;
            }
            ++loads;
            return std::make_unique<Library>(std::move(lib), unloads);
        });
    }
    ~BuiltGenerator() { fw::SetLibraryLoader({}); }
    std::vector<std::string> asked;
    int loads = 0;
    int unloads = 0;
};

} // namespace testkit
