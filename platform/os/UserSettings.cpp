#include "platform/os/UserSettings.h"

#include "fw/core/nocase.h"
#include "fw/core/paths.h"
#include "fw/core/profile.h"

namespace platform {

std::string UserSettingsPath() {
    return fw::GetUserSettingsPath().str();
}

// The settings file is an INI file: a key path is a section and its values
// are the section's entries, read through the profile functions.
bool UserSettingKeyExists(const std::string& key) {
    for (const CString& s : fw::GetPrivateProfileSections(UserSettingsPath().c_str()))
        if (fw::EqualNoCase(s.str(), key)) return true;
    return false;
}

std::optional<std::string> ReadUserSetting(const std::string& key, const std::string& name) {
    const std::string path = UserSettingsPath();
    for (const CString& k : fw::GetPrivateProfileKeys(key.c_str(), path.c_str()))
        if (fw::EqualNoCase(k.str(), name))
            return GetPrivateProfileString(key.c_str(), name.c_str(), "", path.c_str()).str();
    return std::nullopt;
}

} // namespace platform
