// The INI profile functions on an arbitrary settings file: every section and
// key it holds is listed and read, one key is written and read back, and the
// file is read again after the write.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fw/core/CString.h"
#include "fw/core/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where there is such a folder: every write is flushed to disk.
    static const std::string path =
        std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/velmora-fuzz-ini-" +
        std::to_string(::getpid()) + ".INI";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    char buf[64];
    for (const CString& section : fw::GetPrivateProfileSections(path.c_str())) {
        for (const CString& key : fw::GetPrivateProfileKeys(section, path.c_str())) {
            GetPrivateProfileString(section, key, "", buf, sizeof buf, path.c_str());
            GetPrivateProfileInt(section, key, -1, path.c_str());
        }
    }
    GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, path.c_str());
    GetPrivateProfileString("Library", nullptr, "", buf, sizeof buf, path.c_str());
    if (WritePrivateProfileString("Option", "SheetSize", "3", path.c_str()))
        GetPrivateProfileInt("option", "sheetsize", 0, path.c_str());
    WritePrivateProfileString("Library", nullptr, nullptr, path.c_str());
    std::remove(path.c_str());
    return 0;
}
