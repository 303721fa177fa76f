// A folder with a small part library, its VELMORA.INI and room for
// schematics and netlists, and the messages the generator showed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/QuorGenNet.h"
#include "tests/netgen/SchematicBytes.h"

struct ShownMessage {
    std::string text;
    unsigned type;
};

inline std::vector<ShownMessage>& Shown() {
    static std::vector<ShownMessage> shown;
    return shown;
}

inline int RecordMessage(const char* text, unsigned type) {
    Shown().push_back({text, type});
    return 1;
}

// 2 x 2 parts (21 x 21 pixels).  For a part at (x, y), unturned:
//   output O (right, offset 1) at (x + 10, y - 10)
//   input I1 (left, offset 1) at (x - 30, y - 10)
//   bottom pin (offset 1) at (x - 10, y + 10); top pin at (x - 10, y - 30)
inline const char* kTestParts =
    "+PELK3_LIB_V.1.0\r\n"
    "+COMP,N:SIGGEN,X:2,Y:2,B:1,R:SG00,+PIN,L:R1,T:m,M:O,-PIN,-COMP\r\n"
    "+COMP,N:DELAY,X:2,Y:2,B:1,R:DL00\r\n"
    "+PIN,L:L1,T:m,M:I1,-PIN\r\n+PIN,L:R1,T:m,M:O,-PIN\r\n-COMP\r\n"
    "+COMP,N:MULTIP,X:2,Y:2,B:1,+PIN,L:L1,M:I1,-PIN,+PIN,L:R1,M:O,-PIN,-COMP\r\n"
    "+COMP,N:WAVOUT,X:2,Y:2,B:1,+PIN,L:L1,T:m,M:I1,-PIN,-COMP\r\n"
    "+COMP,N:NONUM,X:2,Y:2,B:1,+PIN,L:L1,-PIN,-COMP\r\n"
    "+COMP,N:VCC,X:2,Y:2,B:1,R:-,+PIN,L:B1,M:1,-PIN,-COMP\r\n"
    "+COMP,N:gnd,X:2,Y:2,B:1,R:-,+PIN,L:T1,M:1,-PIN,-COMP\r\n"
    "+COMP,N:+5V,X:2,Y:2,B:1,R:-,+PIN,L:B1,M:1,-PIN,-COMP\r\n"
    "+COMP,N:BADPIN,X:2,Y:2,B:1,+PIN,L:L1,M:A%20B,-PIN,-COMP\r\n";

// The test parts as the generator's one library, without a folder: for
// tests that read and trace schematics in memory.
class WithTestParts : public ::testing::Test {
  protected:
    void SetUp() override {
        auto lib = std::make_unique<CPartLib>();
        ASSERT_EQ(lib->ReadTextImage(kTestParts), 1);
        ThePartLibraries().SetSlot(0, std::move(lib));
    }
    void TearDown() override { ThePartLibraries().Clear(); }
};

class NetgenFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/velmora-netgen-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        std::filesystem::create_directories(m_dir + "/host");
        Write("parts.zpt", kTestParts);
        Write("VELMORA.INI", "[LIBRARY]\r\nLIB0=parts.zpt\r\n");
        m_options.hostFolder = m_dir + "/host";
        m_options.settingsPath = m_dir + "/registry.ini";
        QuorGenNetSetMessageHook(RecordMessage);
        Shown().clear();
    }
    void TearDown() override {
        QuorGenNetSetMessageHook(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = m_dir + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<missing>";
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes the schematic, runs the generator and returns the netlist text
    // ("<missing>" when none was written); result holds the return value.
    std::string Run(const SchematicBytes& sch, int* result = nullptr) {
        std::string path = Write("test.VL2", sch.Str());
        std::string net = m_dir + "/test.NET";
        int r = netgen::CreateNetList(path.c_str(), net.c_str(), m_options);
        if (result) *result = r;
        return ReadFile(net);
    }
    // The files of the folder (no temporary files may be left behind).
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(m_dir))
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string m_dir;
    netgen::Options m_options;
};
