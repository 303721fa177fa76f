/*
 * Checks how paths are taken apart, joined, mapped from Windows form to existing files, searched
 * for and made up for temporary files. Strings are handled as CP932 bytes, where a trail byte may
 * have the value of a backslash and must not be taken for a separator. Matching without regard to
 * case is tested against real folders made in a TempDir, since the result has to carry the
 * spelling found on disk.
 */
#include "fw/core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempDir.h"

TEST(Paths, SplitAndJoin) {
    // Holds a path and the four parts expected from it. The folder keeps its closing separator and
    // the extension its dot, and just the last dot of a name starts the extension.
    struct Case {
        const char* path;
        const char *drive, *dir, *fname, *ext;
    } cases[] = {
        {"C:\\Velmora\\lib\\std.lib", "C:", "\\Velmora\\lib\\", "std", ".lib"},
        {"/home/u/demo.VL2", "", "/home/u/", "demo", ".VL2"},
        {"demo.tar.gz", "", "", "demo.tar", ".gz"},
        {"dir.d/noext", "", "dir.d/", "noext", ""},
        // 0x95 0x5C: the backslash is the trail byte of one character.
        {"a\\\x95\x5C.lib", "", "a\\", "\x95\x5C", ".lib"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        CString drive, dir, fname, ext;
        fw::SplitPath(c.path, &drive, &dir, &fname, &ext);
        EXPECT_EQ(drive, c.drive) << c.path;
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(fname, c.fname) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
        // Joining the parts has to give back the original path exactly, with nothing added where a
        // part is empty.
        EXPECT_EQ(fw::MakePath(drive, dir, fname, ext), c.path);
    }
    // The separator and the dot are supplied when the parts come without them.
    EXPECT_EQ(fw::MakePath("", "/tmp", "x", "NET"), "/tmp/x.NET");
    // The folder ends in the byte 0x5C, but as half of a character, so a separator is still
    // needed.
    EXPECT_EQ(fw::MakePath("", "a\\\x95\x5C", "x", ".NET"), "a\\\x95\x5C/x.NET");
}

TEST(Paths, WindowsPathsMapOntoWhatExistsWithoutRegardToCase) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path("Lib/Parts"));
    WriteAll(dir.Path("Lib/Parts/Std.LIB"), "x");
    EXPECT_EQ(fw::MapWindowsPath("lib\\PARTS\\std.lib", dir.Root().c_str()),
              dir.Path("Lib/Parts/Std.LIB").c_str());
    // The drive goes; an absolute path stays absolute.
    std::string abs = "D:" + dir.Root() + "\\LIB\\parts\\STD.lib";
    EXPECT_EQ(fw::MapWindowsPath(abs.c_str()), dir.Path("Lib/Parts/Std.LIB").c_str());
    // What does not exist is kept as given from there on.
    EXPECT_EQ(fw::MapWindowsPath("LIB\\New\\Std.lib", dir.Root().c_str()),
              dir.Path("Lib/New/Std.lib").c_str());
    // An exact match wins over one that differs in case.
    WriteAll(dir.Path("Lib/Parts/std.lib"), "y");
    // Both Std.LIB and std.lib now match without regard to case, so the choice between them is
    // visible in the result.
    EXPECT_EQ(fw::MapWindowsPath("lib\\parts\\std.lib", dir.Root().c_str()),
              dir.Path("Lib/Parts/std.lib").c_str());
}

TEST(Paths, SearchPathLooksInTheCurrentFolderAndPathWithoutCase) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path("bin"));
    WriteAll(dir.Path("bin/PARTS.Lib"), "x");
    std::filesystem::create_directories(dir.Path("bin/folder.lib"));
    // PATH belongs to the whole process. It is saved here, and the results are gathered before any
    // of them is checked, so the old value is back in place by then.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", ("/nonexistent:" + dir.Path("bin")).c_str(), 1);
    CString found = fw::SearchPath("parts.lib");
    // The extension is added to a name that has none, and the result is again matched without
    // case.
    CString withExt = fw::SearchPath("Parts", ".lib");
    CString folder = fw::SearchPath("folder.lib");
    CString none = fw::SearchPath("missing.lib");
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(found, dir.Path("bin/PARTS.Lib").c_str());
    EXPECT_EQ(withExt, dir.Path("bin/PARTS.Lib").c_str());
    EXPECT_EQ(folder, ""); // folders are not files
    EXPECT_EQ(none, "");
    // A name with a folder part is mapped and checked directly.
    EXPECT_EQ(fw::SearchPath((dir.Root() + "\\BIN\\parts.lib").c_str()),
              dir.Path("bin/PARTS.Lib").c_str());
}

TEST(Paths, TempFileNamesAreNewFiles) {
    TempDir dir;
    // Just three letters of the prefix are used, so both calls work with "KVW" and must still give
    // different names.
    CString a = fw::GetTempFileName(dir.Root().c_str(), "KVWX");
    CString b = fw::GetTempFileName(dir.Root().c_str(), "KVW");
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_NE(a, b);
    std::string name = std::filesystem::path(a.c_str()).filename().string();
    ASSERT_EQ(name.size(), 11u); // KVW + 4 hex digits + .TMP
    EXPECT_EQ(name.substr(0, 3), "KVW");
    EXPECT_EQ(name.substr(7), ".TMP");
    // The name is reserved by creating the file, empty. That is what keeps the second call from
    // choosing it too.
    EXPECT_EQ(std::filesystem::file_size(a.c_str()), 0u);
    // A folder that does not exist gives an empty string, not an exception.
    EXPECT_EQ(fw::GetTempFileName(dir.Path("none").c_str(), "KVW"), "");
    EXPECT_EQ(fw::GetTempPath().Right(1), "/");
}

TEST(Paths, ProgramAndCurrentFolder) {
    CString exe = fw::GetProgramPath();
    EXPECT_TRUE(std::filesystem::is_regular_file(exe.c_str()));
    CString folder = fw::GetProgramFolder();
    // The folder must be a leading part of the program's path. With its closing slash, the file
    // name can be appended directly.
    EXPECT_EQ(exe.Left(folder.GetLength()), folder);
    EXPECT_EQ(folder.Right(1), "/");
    EXPECT_EQ(fw::GetCurrentDir(), std::filesystem::current_path().string().c_str());
}
