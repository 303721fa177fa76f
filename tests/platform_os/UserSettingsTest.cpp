/*
 * Reads values from an INI file that stands in for the registry: a section name is the full key
 * path and its lines are the values. Each fixture test gets its own configuration folder through
 * XDG_CONFIG_HOME and writes the file itself, or leaves it out. A missing key or value gives
 * nullopt, which differs from an empty value.
 */
#include "platform/os/UserSettings.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;
using platform::ReadUserSetting;

const char kLibraryKey[] = "Software\\Omvaro\\Pelk\\Library";

class UserSettingsTest : public ::testing::Test {
  protected:
    UserSettingsTest() : m_config("XDG_CONFIG_HOME", m_dir.Path().string()) {
        fs::create_directory(m_dir / "velmora");
    }
    void Write(const std::string& text) { WriteFile(m_dir / "velmora/registry.ini", text); }

    // Declared before m_config, whose initializer needs the folder's path.
    TempDir m_dir;
    ScopedEnv m_config;
};

TEST_F(UserSettingsTest, ReadsValuesOfTheKeyWithoutRegardToCase) {
    Write("; libraries of the netlist generator\r\n"
          "[Software\\Other]\r\n"
          "LIB0=/wrong/section.lib\r\n"
          "[software\\omvaro\\PELK\\library]\r\n"
          "LIB0=/parts/VMCMP1.LIB\r\n"
          "  lib1 =  \"/parts/with blanks.zpt\"  \r\n"
          "LIB2=/\x83\x70\x81\x5B\x83\x63/x.lib\n" // CP932 bytes stay as they are
          "LIB3=\r\n");
    EXPECT_EQ(ReadUserSetting(kLibraryKey, "LIB0"), "/parts/VMCMP1.LIB");
    // Blanks around the name and the value are dropped and so are the quotes, but the blanks
    // between the quotes stay.
    EXPECT_EQ(ReadUserSetting(kLibraryKey, "LIB1"), "/parts/with blanks.zpt");
    EXPECT_EQ(ReadUserSetting(kLibraryKey, "LIB2"), "/\x83\x70\x81\x5B\x83\x63/x.lib");
    EXPECT_EQ(ReadUserSetting(kLibraryKey, "LIB3"), ""); // empty is not missing
    EXPECT_EQ(ReadUserSetting(kLibraryKey, "LIB4"), std::nullopt);
    EXPECT_TRUE(platform::UserSettingKeyExists(kLibraryKey));
    // A section makes only its own full path exist, not the parent keys above it.
    EXPECT_FALSE(platform::UserSettingKeyExists("Software\\Omvaro"));
    EXPECT_EQ(ReadUserSetting("Software\\Omvaro", "LIB0"), std::nullopt);
}

TEST_F(UserSettingsTest, WithoutAFileNoKeyExists) {
    EXPECT_FALSE(platform::UserSettingKeyExists(kLibraryKey));
    EXPECT_EQ(ReadUserSetting(kLibraryKey, "LIB0"), std::nullopt);
}

TEST(UserSettingsPath, FollowsXdgConfigHomeAndIgnoresARelativeOne) {
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(platform::UserSettingsPath(), "/cfg/velmora/registry.ini");
    }
    // Unset, relative and empty values all fall back to .config under HOME.
    for (std::optional<std::string> value :
         {std::optional<std::string>(), {"relative/cfg"}, {""}}) {
        ScopedEnv config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(platform::UserSettingsPath(), "/home/someone/.config/velmora/registry.ini");
    }
}

} // namespace
