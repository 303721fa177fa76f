// The per-user settings file that stands in for the registry (read side).
// It is an INI file, $XDG_CONFIG_HOME/velmora/registry.ini: each section is
// named by a key path, each entry is a string value of that key:
//
//     [Software\Omvaro\Pelk\Library]
//     LIB0=/home/me/parts/VMCMP1.LIB
//
// Key paths and value names match without regard to case, as registry names
// do; values are kept byte for byte.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::string UserSettingsPath();

// True when the settings file has a section for the key (the key "opens").
bool UserSettingKeyExists(const std::string& key);

// The value named name of the key, or nothing when the file, the key or the
// value is missing.  An empty value is a value.
std::optional<std::string> ReadUserSetting(const std::string& key, const std::string& name);

} // namespace platform
