/*
 * Registers the program's document type through platform::RegisterShellFileTypes and compares the
 * two written files with exact texts. The fixture points the data home at a scratch folder and
 * puts fake database tools first on PATH, so a test sees both the files and the tool calls. The
 * tools may finish after the call returns, so their records are read through WaitForRecord.
 * DesktopExecLine is checked by itself for its quoting.
 */
#include "platform/os/FileTypes.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

const char kExpectedMime[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
    "  <mime-type type=\"application/x-velmora-schematic\">\n"
    "    <comment>Velmora Document</comment>\n"
    "    <glob pattern=\"*.VL2\"/>\n"
    "    <glob pattern=\"*.vl2\"/>\n"
    "  </mime-type>\n"
    "</mime-info>\n";

// The whole text is compared, so a change of key order, quoting or final newline in the written
// entry fails the test.
const char kExpectedDesktop[] = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Velmora\n"
                                "Exec=\"/opt/velmora/bin/velmora\" %f\n"
                                "MimeType=application/x-velmora-schematic;\n"
                                "Terminal=false\n";

// The data home is a scratch folder; fake database tools record their calls.
class FileTypesTest : public ::testing::Test {
  protected:
    // The old PATH stays behind the fake folder because the fake scripts still need system tools
    // such as mv. It is read here, before m_path changes the variable.
    FileTypesTest()
        : m_dataHome("XDG_DATA_HOME", m_data.Path().string()),
          m_path("PATH", m_bin.Path().string() + ":" + std::getenv("PATH")) {
        WriteRecordingProgram(m_bin.Path(), "update-mime-database", m_bin / "mime-argv");
        WriteRecordingProgram(m_bin.Path(), "update-desktop-database", m_bin / "desktop-argv");
    }
    std::string MimeFile() const { return m_data / "mime/packages/velmora.xml"; }
    std::string DesktopFile() const { return m_data / "applications/velmora.desktop"; }

    // The folders must be declared before the overrides: members are built in this order, and the
    // overrides use the folder paths. Destruction runs backwards, so the variables are restored
    // before the folders go.
    TempDir m_data, m_bin;
    ScopedEnv m_dataHome, m_path;
};

TEST_F(FileTypesTest, WritesTheMimeTypeAndDesktopEntryAndUpdatesTheDatabases) {
    auto r = platform::RegisterShellFileTypes("/opt/velmora/bin/velmora");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.wroteMimeType);
    EXPECT_TRUE(r.wroteDesktopEntry);
    EXPECT_EQ(ReadFile(MimeFile()), kExpectedMime);
    EXPECT_EQ(ReadFile(DesktopFile()), kExpectedDesktop);
    // Each tool gets one argument, the folder whose database it updates, not the file just
    // written.
    EXPECT_EQ(WaitForRecord(m_bin / "mime-argv"), std::vector<std::string>{m_data / "mime"});
    EXPECT_EQ(WaitForRecord(m_bin / "desktop-argv"),
              std::vector<std::string>{m_data / "applications"});
    // No temporary files are left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_data / "applications"), {}), 1);
}

TEST_F(FileTypesTest, NeverReplacesAFileThatExists) {
    fs::create_directories(m_data / "applications");
    // Only the desktop entry exists beforehand, so the two files must be decided separately: the
    // MIME file is written and this one is kept.
    WriteFile(DesktopFile(), "[Desktop Entry]\nName=My own\n");
    auto r = platform::RegisterShellFileTypes("/opt/velmora/bin/velmora");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.wroteMimeType);
    EXPECT_FALSE(r.wroteDesktopEntry);
    EXPECT_EQ(ReadFile(DesktopFile()), "[Desktop Entry]\nName=My own\n");
    EXPECT_EQ(ReadFile(MimeFile()), kExpectedMime);

    // Registering again writes nothing and runs no database update.
    ASSERT_TRUE(WaitForRecord(m_bin / "mime-argv")); // the update for the first call
    // The first call's record has to be gone, or the check at the end would find it and not a new
    // one.
    fs::remove(m_bin / "mime-argv");
    WriteFile(MimeFile(), "edited");
    // Even a different program path doesn't replace the entries already there.
    r = platform::RegisterShellFileTypes("/usr/bin/velmora");
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.wroteMimeType || r.wroteDesktopEntry);
    EXPECT_EQ(ReadFile(MimeFile()), "edited");
    EXPECT_EQ(ReadFile(DesktopFile()), "[Desktop Entry]\nName=My own\n");
    EXPECT_FALSE(fs::exists(m_bin / "mime-argv"));
}

TEST_F(FileTypesTest, RefusesAProgramPathItCannotRegister) {
    // An empty path, a bare name, a relative path and a path with a line break, which would split
    // the Exec line in two.
    for (const char* path : {"", "velmora", "bin/velmora", "/opt/new\nline/velmora"}) {
        auto r = platform::RegisterShellFileTypes(path);
        EXPECT_FALSE(r.ok) << path;
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_FALSE(fs::exists(DesktopFile()));
}

TEST(DesktopExecLine, QuotesAndEscapesByTheDesktopEntryRules) {
    struct Case {
        const char* path;
        const char* exec;
    } cases[] = {
        {"/opt/velmora", "\"/opt/velmora\" %f"},
        {"/my apps/velmora", "\"/my apps/velmora\" %f"},
        {"/a\"b`c$d", "\"/a\\\\\"b\\\\`c\\\\$d\" %f"}, // \" \` \$, each backslash then doubled
        {"/back\\slash", "\"/back\\\\\\\\slash\" %f"}, // \\ in quotes, doubled again: four
        {"/100%/velmora", "\"/100%%/velmora\" %f"},
        {"/tab\there", ""},
    };
    // A blank needs no escape inside the quotes, and a percent sign is doubled because a single
    // one starts a field code such as %f. A path with a tab gives an empty string instead of a
    // line.
    for (const Case& c : cases)
        EXPECT_EQ(platform::DesktopExecLine(c.path), c.exec) << c.path;
}

} // namespace
