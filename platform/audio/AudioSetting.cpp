/*
 * Turns the VELMORA_AUDIO text into the process's audio provider: InstallAudio reads the variable,
 * MakeAudioProvider chooses by exact, case-sensitive match, and a null result is replaced before
 * anything is installed.
 */
#include "platform/audio/Audio.h"

#include "platform/audio/FileAudio.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

std::shared_ptr<fw::AudioProvider> MakeAudioProvider(const std::string& setting,
                                                     std::string* error) {
    if (setting.empty() || setting == "sdl") return MakeSdlAudioProvider();
    if (setting == "none")
        return fw::MakeRefusingAudioProvider("audio is switched off (VELMORA_AUDIO=none)");
    static const std::string kFile = "file:";
    // compare clips to the text present, so a setting shorter than the prefix, such as "fil",
    // simply differs; "file:a" passes "a" on.
    if (setting.compare(0, kFile.size(), kFile) == 0) {
        FileAudioConfig config;
        std::string why;
        if (!ParseFileAudioItems(setting.substr(kFile.size()), &config, &why)) {
            if (error) *error = "VELMORA_AUDIO: " + why;
            return nullptr;
        }
        return std::make_shared<FileAudioProvider>(std::move(config));
    }
    if (error)
        *error = "VELMORA_AUDIO: unknown setting \"" + setting + "\" (sdl, none or file:...)";
    return nullptr;
}

void InstallAudio() {
    const char* value = std::getenv("VELMORA_AUDIO");
    std::string error;
    // getenv gives null for an unset variable, which std::string must not be built from; the empty
    // text selects SDL.
    std::shared_ptr<fw::AudioProvider> provider = MakeAudioProvider(value ? value : "", &error);
    if (!provider) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        provider = fw::MakeRefusingAudioProvider(error);
    }
    fw::SetAudioProvider(std::move(provider));
}

} // namespace platform
