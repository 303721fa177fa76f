/*
 * Loads shared libraries through platform::DynamicLibrary and checks which names it accepts, what
 * a lookup gives and what Error says after a failure. Load takes absolute paths, while
 * LoadFromProgramFolder takes a bare file name. The system's maths library serves as the real
 * library to load, call, move and unload.
 */
#include "platform/os/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using platform::DynamicLibrary;

// The maths library by absolute path, wherever this system keeps it.
std::string FindLibm() {
    for (const char* dir :
         {"/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib/aarch64-linux-gnu",
          "/usr/lib/aarch64-linux-gnu", "/lib64", "/usr/lib64", "/lib", "/usr/lib"}) {
        // The first folder that has the file wins; an empty result makes the calling test skip
        // itself.
        std::string path = std::string(dir) + "/libm.so.6";
        if (std::filesystem::exists(path)) return path;
    }
    return std::string();
}

TEST(DynamicLibrary, RefusesNamesThatAreNotAbsolute) {
    for (const char* name : {"libm.so.6", "./libm.so.6", "lib/libm.so.6", "../libm.so.6", ""}) {
        DynamicLibrary lib;
        EXPECT_FALSE(lib.Load(name)) << name;
        EXPECT_FALSE(lib.IsLoaded()) << name;
        EXPECT_NE(lib.Error().find("not absolute"), std::string::npos) << lib.Error();
    }
}

TEST(DynamicLibrary, FindsAndCallsAFunctionOfALibraryLoadedByAbsolutePath) {
    std::string libm = FindLibm();
    if (libm.empty()) GTEST_SKIP() << "no libm.so.6 in the usual folders";
    DynamicLibrary lib;
    ASSERT_TRUE(lib.Load(libm)) << lib.Error();
    // A symbol carries no type, so the pointer type given here must match the C declaration of
    // cos.
    auto cosine = lib.GetFunction<double (*)(double)>("cos");
    ASSERT_NE(cosine, nullptr) << lib.Error();
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_DOUBLE_EQ(cosine(M_PI), -1.0);

    EXPECT_EQ(lib.Symbol("NoSuchFunctionAnywhere"), nullptr);
    EXPECT_NE(lib.Error().find("NoSuchFunctionAnywhere"), std::string::npos) << lib.Error();

    // Moving hands the library on; unloading leaves nothing to look up.
    DynamicLibrary moved = std::move(lib);
    // The moved-from object must give up the library, while the new owner can still look up
    // symbols.
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_NE(moved.Symbol("cos"), nullptr);
    moved.Unload();
    EXPECT_EQ(moved.Symbol("cos"), nullptr);
}

TEST(DynamicLibrary, AMissingFileIsAnErrorNamingIt) {
    DynamicLibrary lib;
    // The path is absolute and so passes the name check; the error comes from the loading itself
    // and has to name the file.
    EXPECT_FALSE(lib.Load("/nonexistent/libQuorGenNet.so"));
    EXPECT_NE(lib.Error().find("/nonexistent/libQuorGenNet.so"), std::string::npos);
}

TEST(DynamicLibrary, LoadsFromTheProgramFolderByFileNameOnly) {
    DynamicLibrary lib;
    for (const char* name : {"", "../libm.so.6", "/lib/libm.so.6", "sub/lib.so", ".."}) {
        EXPECT_FALSE(lib.LoadFromProgramFolder(name)) << name;
        EXPECT_NE(lib.Error().find("not a file name"), std::string::npos) << lib.Error();
    }
    // The name is looked for beside this test program, not along any search path.
    std::string beside =
        (std::filesystem::canonical("/proc/self/exe").parent_path() / "libm.so.6").string();
    // The loader's own search would find libm.so.6, so a failure that names the path beside the
    // program shows that no such search took place.
    EXPECT_FALSE(lib.LoadFromProgramFolder("libm.so.6"));
    EXPECT_NE(lib.Error().find(beside), std::string::npos) << lib.Error();
}

} // namespace
