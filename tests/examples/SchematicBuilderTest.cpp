// The schematics the simulator's tests build are what the netlist generator
// reads as meant: each wire joins exactly the output and the input asked
// for.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/SchematicBuilder.h"

namespace {

std::string NetlistOf(const std::string& schematic, const std::string& netlist) {
    const std::string lib = std::string(VELMORA_BINARY_DIR) + "/bin/libQuorGenNet.so";
    void* h = dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(h, nullptr);
    if (!h) return {};
    auto create = reinterpret_cast<int (*)(const char*, const char*, int, int, int)>(
        dlsym(h, "CreateNetList"));
    EXPECT_EQ(create(schematic.c_str(), netlist.c_str(), 1, 0, 0), 1);
    dlclose(h);
    std::ifstream in(netlist, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SchematicBuilder, WiresJoinWhatTheyAreAskedTo) {
    const auto dir = std::filesystem::temp_directory_path() / "velmora_builder";
    std::filesystem::create_directories(dir);
    // The generator reads its library list from the INI beside the schematic.
    std::ofstream(dir / "VELMORA.INI")
        << "[Library]\r\nLIB0=" << VELMORA_BINARY_DIR << "/bin/VMCMP1.LIB\r\n";
    testkit::SchematicBuilder b;
    const CString sg1 = b.Place("SIGGEN", 0, 0);
    const CString sg2 = b.Place("SIGGEN", 0, 1);
    const CString ad = b.Place("ADDER", 1, 0);
    const CString mp = b.Place("MULTIP", 2, 1);
    const CString wo = b.Place("WAVOUT", 3, 0);
    const CString fo = b.Place("FFTMON", 3, 2);
    const CString to = b.Place("TXTOUT", 3, 3);
    b.Wire(sg1, ad, 1);
    b.Wire(sg2, ad, 2);
    b.Wire(ad, mp);
    b.Wire(mp, wo); // back to the left and up: a wire that goes round
    b.Wire(mp, fo); // one output feeding three inputs
    b.Wire(mp, to);
    const std::string sch = (dir / "builder.VL2").string();
    ASSERT_TRUE(b.Save(sch));
    const std::string net = NetlistOf(sch, (dir / "builder.NET").string());
    auto joined = [&](const CString& a, const char* pa, const CString& c, const char* pc) {
        // Some line of $NETS holds both members.
        std::istringstream lines(net);
        std::string line;
        const std::string m1 = a.str() + "." + pa, m2 = c.str() + "." + pc;
        while (std::getline(lines, line))
            if (line.find(m1) != std::string::npos && line.find(m2) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(joined(sg1, "O", ad, "I1")) << net;
    EXPECT_TRUE(joined(sg2, "O", ad, "I2")) << net;
    EXPECT_TRUE(joined(ad, "O", mp, "I1")) << net;
    EXPECT_TRUE(joined(mp, "O", wo, "I1")) << net;
    EXPECT_TRUE(joined(mp, "O", fo, "I1")) << net;
    EXPECT_TRUE(joined(mp, "O", to, "I1")) << net;
    EXPECT_FALSE(joined(sg1, "O", sg2, "O")) << net;
    EXPECT_TRUE(b.boxes.empty());
    std::filesystem::remove_all(dir);
}

} // namespace
