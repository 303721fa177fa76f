// Inside the netlist generator: CreateNetList with its surroundings made
// explicit (where the host program lives, where the per-user settings file
// is), so that tests can run it without a host.
#pragma once

#include <string>

#include "fw/core/types.h"

namespace netgen {

struct Options {
    bool useIni = true;
    bool powerSymbolLibrary = false;
    bool csv = false;
    std::string hostFolder;   // the folder of the program that loaded the library
    std::string settingsPath; // the per-user settings file standing in for the registry
};

// The key of the library list in the per-user settings file.
constexpr const char* kLibraryKey = "Software\\Omvaro\\Pelk\\Library";

int CreateNetList(const char* schematicPath, const char* netlistPath, const Options& options);

// A part name that counts as a power symbol: VCC, VDD, GND, VEE or VSS in
// any case, or an entry of the PWRSYM library when that was asked for.
bool IsPowerName(const std::string& name);

// Shows a message through the host's hook (or on standard error).
void ShowMessage(const std::string& text, UINT type);

} // namespace netgen
