/*
 * Runs the netlist generator on real files and checks what it leaves on disk, returns and shows.
 * Most tests put an INI or settings file, a part library and a schematic into the fixture's
 * temporary folder, call CreateNetList, often through Run, and compare the netlist with text
 * worked out by hand. Messages collect in the shared Shown() log, which has to be cleared before a
 * further call whose messages are counted. The last test loads the shared library with dlopen
 * instead and calls it through its exported functions.
 */
#include <dlfcn.h>
#include <sys/stat.h>

#include "tests/netgen/NetgenFixture.h"

namespace {

// SG1.O wired to DL1.I1.
SchematicBytes Chain() {
    SchematicBytes s;
    // SG1 at (100,100) has O at (110,90) and DL1 at (200,100) has I1 at (170,90), so the wire ends
    // exactly on both pins.
    s.Part("SIGGEN", "SIGGEN", "SG1", 100, 100)
        .Part("DELAY", "DELAY", "DL1", 200, 100)
        .Wire(110, 90, 170, 90);
    return s;
}
const std::string kChainNetlist = "$PACKAGES\r\n! SIGGEN; SG1\r\n! DELAY; DL1\r\n$NETS\r\n"
                                  "N00001;   SG1.O DL1.I1 \r\n$END\r\n";

TEST_F(NetgenFolder, LibraryListFromTheIniBesideTheSchematicFirst) {
    // The host's INI names a library that does not exist: it must not be used.
    Write("host/VELMORA.INI", "[LIBRARY]\r\nLIB0=missing.lib\r\n");
    EXPECT_EQ(Run(Chain()), kChainNetlist);

    // Without an INI beside the schematic the host's one counts, its paths
    // taken from its own folder (stored Windows style, matched without case).
    std::filesystem::remove(m_dir + "/VELMORA.INI");
    std::filesystem::copy_file(m_dir + "/parts.zpt", m_dir + "/host/Parts.ZPT");
    Write("host/VELMORA.INI", "[LIBRARY]\r\nLIB0=.\\PARTS.zpt\r\n");
    EXPECT_EQ(Run(Chain()), kChainNetlist);
    // The log covers both runs: an attempt to load missing.lib in the first one would show up
    // here.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NetgenFolder, ListEndsAtTheFirstEmptyKey) {
    // LIB2 is empty, so LIB3 is not reached; loading missing.lib would make the run fail. Naming
    // the same file in LIB0 and LIB1 is accepted.
    Write("VELMORA.INI",
          "[library]\r\nLIB0=parts.zpt\r\nLIB1=parts.zpt\r\nLIB2=\r\nLIB3=missing.lib\r\n");
    EXPECT_EQ(Run(Chain()), kChainNetlist);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(NetgenFolder, FailuresLeaveTheEarlierNetlistAlone) {
    Write("test.NET", "OLD");
    struct Case {
        const char* what;
        std::string ini;
        SchematicBytes sch;
        std::vector<std::string> messages;
    } cases[] = {
        {"a library that does not exist",
         "[LIBRARY]\r\nLIB0=missing.lib\r\n",
         Chain(),
         {"Failed to read File \"" + m_dir + "/missing.lib\". ",
          "The part libraries could not be loaded.  "}},
        {"a part no library holds",
         "[LIBRARY]\r\nLIB0=parts.zpt\r\n",
         Chain().Part("ADDER", "ADDER", "AD1", 300, 100),
         {"Libraries do not have Component \"ADDER\".  "}},
        {"a broken schematic",
         "[LIBRARY]\r\nLIB0=parts.zpt\r\n",
         Chain().Raw({7}),
         {"Failed to read File \"" + m_dir + "/test.VL2\". "}},
    };
    // A failed run has to leave "OLD" in place, which is also the state the next case starts from.
    for (Case& c : cases) {
        Write("VELMORA.INI", c.ini);
        Shown().clear();
        // Starts at the success value, so the 0 expected below has to come from the call.
        int result = 1;
        EXPECT_EQ(Run(c.sch, &result), "OLD") << c.what;
        EXPECT_EQ(result, 0) << c.what;
        std::vector<std::string> texts;
        for (const ShownMessage& m : Shown())
            texts.push_back(m.text);
        EXPECT_EQ(texts, c.messages) << c.what;
    }
    // Lists regular files, so the host folder does not appear, but a leftover temporary file
    // would.
    EXPECT_EQ(Files(),
              (std::vector<std::string>{"VELMORA.INI", "parts.zpt", "test.NET", "test.VL2"}));

    // A schematic that cannot be opened, and a netlist that would replace it.
    Shown().clear();
    std::string none = m_dir + "/none.VL2", net = m_dir + "/test.NET";
    EXPECT_EQ(netgen::CreateNetList(none.c_str(), net.c_str(), m_options), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].text, "Cannot open File \"" + none + "\".  ");
    // Source and target are the same path here. The call has to refuse before it writes, or the
    // schematic would be lost.
    std::string sch = Write("self.VL2", Chain().Str());
    EXPECT_EQ(netgen::CreateNetList(sch.c_str(), sch.c_str(), m_options), 0);
    EXPECT_EQ(ReadFile(sch), Chain().Str());
}

TEST_F(NetgenFolder, UnwritableNetlistIsReported) {
    std::string sch = Write("test.VL2", Chain().Str());
    // A missing folder, and a read-only netlist (refused even for root).
    const std::string readOnly = Write("read-only.NET", "old netlist");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    for (const std::string& net : {m_dir + "/no/such/folder/test.NET", readOnly}) {
        Shown().clear();
        EXPECT_EQ(netgen::CreateNetList(sch.c_str(), net.c_str(), m_options), 0) << net;
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(Shown()[0].text, "Cannot open File \"" + net + "\".  ");
        EXPECT_EQ(Shown()[0].type, 0x30u);
    }
    EXPECT_EQ(ReadFile(readOnly), "old netlist");
}

TEST_F(NetgenFolder, LibraryListFromTheUserSettingsFile) {
    m_options.useIni = false;
    // With the INI gone, a library can come from the settings file alone, and that does not exist
    // yet either.
    std::filesystem::remove(m_dir + "/VELMORA.INI");
    int result = 1;
    Run(Chain(), &result);
    EXPECT_EQ(result, 0); // no key: the library set cannot be built
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("Software\\Omvaro\\Pelk\\Library"), std::string::npos);

    // The section name is matched without case. LIB1 is absent, which ends the list before LIB2
    // and its missing file.
    Write("registry.ini", "[software\\omvaro\\pelk\\library]\r\nLIB0=" + m_dir +
                              "/parts.zpt\r\nLIB2=" + m_dir + "/missing.lib\r\n");
    EXPECT_EQ(Run(Chain(), &result), kChainNetlist);
    EXPECT_EQ(result, 1);

    // A value longer than 259 characters ends the list like a missing one.
    Write("registry.ini", "[Software\\Omvaro\\Pelk\\Library]\r\nLIB0=" + m_dir +
                              "/parts.zpt\r\nLIB1=/" + std::string(300, 'x') + "\r\n");
    EXPECT_EQ(Run(Chain(), &result), kChainNetlist);
}

TEST(QuorGenNetLibrary, ExportsOnlyItsInterface) {
    const std::string path = std::string(VELMORA_BINARY_DIR) + "/bin/libQuorGenNet.so";
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto create = reinterpret_cast<int (*)(const char*, const char*, int, int, int)>(
        dlsym(lib, "CreateNetList"));
    auto setHook =
        reinterpret_cast<void (*)(QuorGenNetMessageHook)>(dlsym(lib, "QuorGenNetSetMessageHook"));
    ASSERT_NE(create, nullptr);
    ASSERT_NE(setHook, nullptr);
    // The library code inside stays inside: the host's copies never mix with it.
    EXPECT_EQ(dlsym(lib, "_Z8FindPartPKcPiS1_"), nullptr);
    EXPECT_EQ(dlsym(lib, "_Z24GetPrivateProfileStringPKcS0_S0_PcjS0_"), nullptr);

    // Static because the hook is a plain function pointer: its lambda cannot capture, so it needs
    // a variable with static storage. Clearing it keeps a repeated run of the test from seeing old
    // texts.
    static std::vector<std::string> texts;
    texts.clear();
    setHook([](const char* text, unsigned) {
        texts.push_back(text);
        return 1;
    });
    EXPECT_EQ(create("/nonexistent/x.VL2", "/nonexistent/x.NET", 1, 0, 0), 0);
    // The hook points into this test, so it is taken out before the library is unloaded. The texts
    // are copies and stay readable afterwards.
    setHook(nullptr);
    dlclose(lib);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Cannot open File \"/nonexistent/x.VL2\".  ");
}

} // namespace
