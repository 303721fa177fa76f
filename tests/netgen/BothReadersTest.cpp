#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fw/dlg/MessageBox.h"
#include "library/PartLibraries.h"
#include "netgen/NetGen.h"
#include "netgen/NetSchematic.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkLine.h"
#include "tests/netgen/SchematicBytes.h"

namespace {

// The program's reader and the generator's read the same files differently
// where their designs differ: a second header moves what follows it 5000
// units down only for the generator, and an end record is a normal end for
// the program but a fault for the generator.
TEST(BothReaders, SecondHeaderAndEndRecord) {
    char tmpl[] = "/tmp/velmora-readers-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    fw::SetMessageBoxAutoAnswer(true);
    auto wiresOfProgram = [](const std::string& path, std::vector<long>& ys) {
        CPelkDoc doc;
        if (!doc.OnOpenDocument(path.c_str())) return false;
        for (CPelkObj* o : *doc.GetLevelList(0))
            if (auto* line = dynamic_cast<CPelkLine*>(o)) ys.push_back(line->m_y);
        return true;
    };
    auto write = [&](const std::string& name, const SchematicBytes& s) {
        std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << s.Str();
        return path;
    };

    std::string twoHeaders =
        write("two.VL2", SchematicBytes().Wire(10, 20, 50, 20).Header().Wire(10, 20, 50, 20));
    std::vector<long> ys;
    ASSERT_TRUE(wiresOfProgram(twoHeaders, ys));
    EXPECT_EQ(ys, (std::vector<long>{20, 20}));
    CNetSchematic sch;
    ASSERT_EQ(sch.Read(twoHeaders.c_str(), netgen::IsPowerName), kNetReadOk);
    ASSERT_EQ(sch.m_wires.size(), 2u);
    EXPECT_EQ(sch.m_wires[0]->m_pt.y, 20);
    EXPECT_EQ(sch.m_wires[1]->m_pt.y, 5020);

    std::string withEnd = write("end.VL2", SchematicBytes().Wire(10, 20, 50, 20).Raw({255}));
    ys.clear();
    EXPECT_TRUE(wiresOfProgram(withEnd, ys));
    EXPECT_EQ(ys, (std::vector<long>{20}));
    EXPECT_EQ(sch.Read(withEnd.c_str(), netgen::IsPowerName), kNetReadBadFile);

    fw::TakeMessageBoxLog();
    std::filesystem::remove_all(dir);
}

} // namespace
