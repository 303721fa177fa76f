// Saving and opening schematic files through the document: saving never
// destroys, a damaged file is reported, and records follow parts numbers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fw/dlg/DlgStyles.h"
#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "schematic/PelkPartEntry.h"

namespace {

// Library entry of which only the name varies. Size, pin sides and the pin count of 0 are the same
// for each, so parts in these tests differ by keyword, number and position alone.
class FakeEntry : public PelkPartEntry {
  public:
    explicit FakeEntry(std::string name) : m_name(std::move(name)) {}
    std::string GetName() const override { return m_name; }
    std::string GetRefPrefix() const override { return "-"; }
    CSize GetSize() const override { return CSize(4, 3); }
    int GetSideFlags() const override { return kPinLeft | kPinRight; }
    int GetPinCount() const override { return 0; }
    DWORD GetPinType(int) const override { return 0xFFFFFFFF; }

  private:
    std::string m_name;
};

std::vector<BYTE> ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty vector, and tests take that as the sign that no
    // file was written. An existing empty file looks the same.
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Gives each test its own folder, a small library and scripted message boxes. Documents reach
// these through Hook, which captures the fixture; a document without Hook would not find the test
// parts. Tests change the library by adding to or erasing from entries, and look at boxes to see
// what the user was told.
struct DocFile : ::testing::Test {
    std::string dir;
    // The documents hold pointers to these entries. A std::map keeps addresses when other names
    // are added.
    std::map<std::string, FakeEntry> entries;
    std::deque<int> answers;        // queued message-box answers
    std::vector<std::string> boxes; // texts shown

    void SetUp() override {
        // mkdtemp writes the final name over the six X, so it needs a writable array and not a
        // literal.
        char tmpl[] = "/tmp/velmora-docfile-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        for (const char* n : {"BTWLPF", "ADDER", "SIGGEN", "TXTIN"})
            entries.emplace(n, FakeEntry(n));
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

    void Hook(CPelkDoc& doc) {
        doc.m_pfnFindPart = [this](const char* name) -> const PelkPartEntry* {
            auto it = entries.find(name);
            return it == entries.end() ? nullptr : &it->second;
        };
        doc.m_pfnMessageBox = [this](const char* text, UINT type) {
            boxes.push_back(text);
            // Queued answers are used up first, one per box. With none left, a yes/no box gets Yes
            // and others get OK.
            if (!answers.empty()) {
                const int a = answers.front();
                answers.pop_front();
                return a;
            }
            return (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        };
    }
    CPelkPart* Part(const char* keyword, const char* number, CPoint pos) {
        auto* p = new CPelkPart;
        // at throws for a keyword missing from the library, so a mistyped name fails at once.
        p->SetFromLibraryEntry(&entries.at(keyword));
        p->m_pszPartNumber = number;
        p->SetPosition(pos);
        return p;
    }
    static void Place(CPelkDoc& doc, CPelkObj* obj) {
        // Each placed object is finished at once and makes an undo level of its own: two calls on
        // a new document leave GetUndoCount() at 2.
        ASSERT_EQ(doc.AddNewObject(obj), 1);
        doc.FinishEdit();
    }
    static CPelkWire* Wire(CPoint a, CPoint b) {
        auto* w = new CPelkWire;
        w->SetPosition(a);
        w->SetEndPoint(b);
        return w;
    }
    static std::vector<CPelkPart*> Parts(CPelkDoc& doc) {
        std::vector<CPelkPart*> parts;
        // Objects are spread over the undo levels, so the loop runs from 0 up to and including
        // GetUndoCount(). Deleted objects can stay in their lists with a flag and are left out
        // here.
        for (int i = 0; i <= doc.GetUndoCount(); ++i)
            for (CPelkObj* o : *doc.GetLevelList(i))
                if (o->GetType() == kPelkTypePart && !(o->m_nFlags & kPelkDeleted))
                    parts.push_back(static_cast<CPelkPart*>(o));
        return parts;
    }
    static int ObjectCount(CPelkDoc& doc) {
        int n = 0;
        for (int i = 0; i <= doc.GetUndoCount(); ++i)
            for (CPelkObj* o : *doc.GetLevelList(i))
                n += (o->m_nFlags & kPelkDeleted) ? 0 : 1;
        return n;
    }
};

// Delete a part, place a new one of the same type, save, reload: each part
// keeps its own parameters and coefficients; the new one inherits nothing.
TEST_F(DocFile, PartsKeepTheirOwnRecordsThroughSaveAndReload) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Part("BTWLPF", "F1", CPoint(100, 100)));
    Place(doc, Part("BTWLPF", "F2", CPoint(200, 100)));
    for (const char* no : {"F1", "F2"}) {
        // GetParams hands out a copy, and the digit in the number picks the values: F1 gets "500"
        // and 0.111, F2 gets "800" and 0.222.
        IirDesignParams p = doc.m_params.GetParams<IirDesignParams>("BTWLPF", no);
        p.str[3] = no[1] == '1' ? "500" : "800";
        p.cascade.a1[0] = no[1] == '1' ? 0.111 : 0.222;
        p.bCoeffsValid = 1;
        doc.m_params.SetParams("BTWLPF", p, no);
    }
    // Delete F1 (select it by a click on its body), place F3.
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(95, 95)), 1);
    // Parts reach left and up from their position: with this size F1 covers (50, 70, 110, 100), so
    // (95, 95) hits F1 and not F2, which starts at x = 150.
    doc.DeleteSelection();
    Place(doc, Part("BTWLPF", "F3", CPoint(300, 100)));
    IirDesignParams p3 = doc.m_params.GetParams<IirDesignParams>("BTWLPF", "F3");
    // The 0.111 of F1 would show up here if the new part took over the deleted one's record as it
    // was.
    EXPECT_EQ(p3.cascade.a1[0], 0.0);
    p3.str[3] = "1500";
    doc.m_params.SetParams("BTWLPF", p3, "F3");

    const std::string path = dir + "/binding.VL2";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Parts(doc).size(), 2u);
    // The save tidies the store too: the record of F1 is gone and the count covers F2 and F3.
    EXPECT_EQ(doc.m_params.GetCount("BTWLPF"), 2);
    EXPECT_EQ(doc.m_nPartCount, 2);
    const IirDesignParams g2 = doc.m_params.GetParams<IirDesignParams>("BTWLPF", "F2");
    EXPECT_STREQ(g2.str[3].c_str(), "800");
    // Coefficients are not in the file, yet the saved document keeps them for F2; a rebuild from
    // the file alone would lose them.
    EXPECT_EQ(g2.cascade.a1[0], 0.222);
    EXPECT_EQ(g2.bCoeffsValid, 1);
    const IirDesignParams g3 = doc.m_params.GetParams<IirDesignParams>("BTWLPF", "F3");
    EXPECT_STREQ(g3.str[3].c_str(), "1500");
    EXPECT_EQ(g3.cascade.a1[0], 0.0);
    EXPECT_EQ(g3.bCoeffsValid, 0);
    EXPECT_EQ(doc.m_params.FindRecord("BTWLPF", "F1"), -1);

    // A fresh document reads the strings back (the coefficients are not kept
    // in the file and start over).
    CPelkDoc other;
    Hook(other);
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    EXPECT_STREQ(other.m_params.GetParams<IirDesignParams>("BTWLPF", "F2").str[3].c_str(), "800");
    EXPECT_STREQ(other.m_params.GetParams<IirDesignParams>("BTWLPF", "F3").str[3].c_str(), "1500");
    EXPECT_STREQ(other.m_strFileName.c_str(), "binding.VL2");
    EXPECT_FALSE(other.IsModified());
}

TEST_F(DocFile, SaveRebuildsFromTheFileAndResetsLoopMarkers) {
    CPelkDoc doc;
    Hook(doc);
    CSize free(1234, 567);
    doc.SetSheetSize(SchematicLayout::kSheetFree, &free);
    doc.m_wVisibleLayers = 0x0F;
    doc.m_nEditLayer = 2;
    Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
    Place(doc, Part("ADDER", "A1", CPoint(300, 300)));
    Place(doc, Wire(CPoint(20, 40), CPoint(100, 40)));
    // Called for its effect: it claims record 0 for A1, which the next line then writes to
    // directly.
    doc.m_params.GetParams<BlockParams>("ADDER", "A1");
    *doc.m_params.String("ADDER", 0, 4) = "2";
    const std::string path = dir + "/s.VL2";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // The rebuild folds the three placements into the base level, so nothing can be undone after a
    // save.
    EXPECT_EQ(doc.GetUndoCount(), 0);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(ObjectCount(doc), 3);
    // The "2" set above is a loop marker, which the save puts back to "0".
    EXPECT_STREQ(doc.m_params.String("ADDER", 0, 4)->c_str(), "0");

    CPelkDoc other;
    Hook(other);
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    CSize size;
    EXPECT_EQ(other.GetSheetSize(&size), SchematicLayout::kSheetFree);
    EXPECT_EQ(size, CSize(1234, 567));
    EXPECT_EQ(other.m_wVisibleLayers, 0x0F);
    EXPECT_EQ(other.m_nEditLayer, 2);
    EXPECT_EQ(ObjectCount(other), 3);
    // Saving the reloaded document gives the same bytes.
    const std::string again = dir + "/again.VL2";
    ASSERT_TRUE(other.OnSaveDocument(again.c_str()));
    // Equal bytes show that a load followed by a save changes nothing in the file.
    EXPECT_EQ(ReadFile(again), ReadFile(path));
}

TEST_F(DocFile, FailedSaveIsReportedAndChangesNothing) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
    Place(doc, Part("SIGGEN", "SG1", CPoint(300, 300)));
    doc.m_params.GetParams<SigGenFftParams>("SIGGEN", "SG1");
    doc.m_params.SetCount("SIGGEN", 1);
    // The parent folder does not exist, so the file cannot be created.
    const std::string path = dir + "/no/such/folder/x.VL2";
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("was not saved"), std::string::npos);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoCount(), 2); // not rebuilt from a file that was not written
    EXPECT_EQ(doc.m_params.GetCount("SIGGEN"), 1);
    // The document must not take the path of a file that was not written.
    EXPECT_TRUE(doc.m_strFilePath.IsEmpty());
}

// What a save replaces: never a file that may not be written (even for
// root), through a link the file it names, and any name the folder allows.
TEST_F(DocFile, SaveReplacesOnlyAWritableFileAndFollowsLinks) {
    // Each call uses a new document with two wires, so a written file has 60 + 2 * 10 = 80 bytes,
    // and clears boxes first. It also checks that the document stays modified exactly when the
    // save fails.
    auto saveTwoWires = [&](const std::string& path) {
        CPelkDoc doc;
        Hook(doc);
        Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
        Place(doc, Wire(CPoint(20, 40), CPoint(100, 40)));
        boxes.clear();
        const bool saved = doc.OnSaveDocument(path.c_str());
        EXPECT_EQ(doc.IsModified(), !saved);
        return saved;
    };
    const std::vector<BYTE> old = {'o', 'l', 'd'};

    const std::string readOnly = dir + "/read-only.VL2";
    WriteFile(readOnly, old);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // Root could open this file for writing despite mode 0444, so EACCES has to come from a look
    // at the permissions and not just from a failed open.
    EXPECT_FALSE(saveTwoWires(readOnly));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], readOnly + " was not saved.  \r\n(" + std::strerror(EACCES) + ")  ");
    EXPECT_EQ(ReadFile(readOnly), old);

    ASSERT_EQ(::mkdir((dir + "/real").c_str(), 0755), 0);
    const std::string real = dir + "/real/target.VL2";
    WriteFile(real, old);
    const std::string link = dir + "/link.VL2";
    // The target is relative to the folder of the link, not to the working directory.
    ASSERT_EQ(::symlink("real/target.VL2", link.c_str()), 0);
    EXPECT_TRUE(saveTwoWires(link));
    // readlink adds no NUL; the zeroed array and the size less one keep the name terminated.
    char named[64] = {};
    ASSERT_GT(::readlink(link.c_str(), named, sizeof named - 1), 0) << "the link stays a link";
    EXPECT_STREQ(named, "real/target.VL2");
    EXPECT_EQ(ReadFile(real).size(), 60u + 2 * 10u);

    // 251 + 4 = 255 bytes, the usual limit for a name. A temporary file named by adding to this
    // name could not be created.
    const std::string longName = dir + "/" + std::string(251, 'n') + ".VL2"; // 255 bytes
    EXPECT_TRUE(saveTwoWires(longName));
    EXPECT_EQ(ReadFile(longName).size(), 60u + 2 * 10u);
    // Hides the fixture's map of the same name. The folder holds read-only.VL2, real, link.VL2 and
    // the long name, and real holds target.VL2: 4 + 1 = 5.
    int entries = 0;
    for (const char* sub : {"", "/real"}) {
        DIR* d = ::opendir((dir + sub).c_str());
        ASSERT_NE(d, nullptr);
        while (dirent* e = ::readdir(d))
            entries += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        ::closedir(d);
    }
    EXPECT_EQ(entries, 5) << "no temporary file is left"; // 4 here, target in real
}

TEST_F(DocFile, ObjectsOutsideTheSheetAreAnnouncedBeforeTheSave) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
    Place(doc, Wire(CPoint(2, 2), CPoint(8, 2)));           // in the 10-unit margin
    Place(doc, Wire(CPoint(2000, 900), CPoint(2100, 900))); // off the 1000 x 750 sheet
    const std::string path = dir + "/margin.VL2";
    answers = {IDCANCEL};
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 finds the text only at the start, so this tests a prefix.
    EXPECT_EQ(boxes[0].rfind("2 object(s) lie outside the sheet", 0), 0u);
    EXPECT_TRUE(ReadFile(path).empty());
    EXPECT_EQ(ObjectCount(doc), 3);
    EXPECT_TRUE(doc.IsModified());
    answers = {IDOK};
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    // After OK the save goes ahead without the two wires outside, and the document loses them as
    // well.
    EXPECT_EQ(ObjectCount(doc), 1);
}

TEST_F(DocFile, DamagedFileIsReportedShownAndNotOverwrittenUnasked) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
    Place(doc, Wire(CPoint(20, 40), CPoint(100, 40)));
    const std::string path = dir + "/cut.VL2";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    std::vector<BYTE> bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), 60u + 2 * 10u);
    // 80 - 3 = 77 bytes: the first wire is whole, the second has 7 of its 10.
    bytes.resize(bytes.size() - 3); // the second wire breaks off
    WriteFile(path, bytes);

    CPelkDoc other;
    Hook(other);
    // A damaged file still opens, with what could be read; the box and m_bLoadIncomplete carry the
    // warning.
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("did not load completely"), std::string::npos);
    EXPECT_EQ(ObjectCount(other), 1);
    EXPECT_EQ(other.m_bLoadIncomplete, 1);

    answers = {IDNO};
    EXPECT_FALSE(other.OnSaveDocument(path.c_str()));
    EXPECT_EQ(ReadFile(path), bytes);
    answers = {IDYES};
    EXPECT_TRUE(other.OnSaveDocument(path.c_str()));
    // 60 + 10 = 70: Yes replaces the file with the one wire that was read.
    EXPECT_EQ(ReadFile(path).size(), 70u);
    EXPECT_EQ(other.m_bLoadIncomplete, 0);
}

// Loads that lose objects unseen count as incomplete: Save over the file
// asks first with No as the default, and No leaves every byte.
TEST_F(DocFile, LoadsThatDropObjectsGuardTheFileAgainstSave) {
    // openMessage also selects the damage: with a text an end record is put into the file, with
    // null the ADDER entry is taken from the library.
    struct Case {
        const char* name;
        const char* openMessage; // shown at open, or null
    } cases[] = {{"end record inside", "continues after its end record"},
                 {"library part missing", nullptr}};
    for (const Case& c : cases) {
        // Puts ADDER back if an earlier case erased it; emplace leaves an existing entry alone.
        entries.emplace("ADDER", FakeEntry("ADDER"));
        CPelkDoc doc;
        Hook(doc);
        Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
        Place(doc, Part("ADDER", "A1", CPoint(300, 300)));
        const std::string path = dir + "/guard.VL2";
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
        std::vector<BYTE> bytes = ReadFile(path);
        if (c.openMessage)
            bytes.insert(bytes.begin() + 70, 255); // between the wire and the part
        else
            entries.erase("ADDER");
        WriteFile(path, bytes);

        boxes.clear();
        CPelkDoc other;
        Hook(other);
        std::vector<UINT> types;
        // Takes the place of the box from Hook and answers with the default button. No comes back
        // only if the caller made the second button the default, so a save refused by this box
        // proves that default.
        other.m_pfnMessageBox = [&](const char* text, UINT type) {
            boxes.push_back(text);
            types.push_back(type);
            return (type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
        };
        ASSERT_TRUE(other.OnOpenDocument(path.c_str())) << c.name;
        EXPECT_EQ(other.m_bLoadIncomplete, 1) << c.name;
        EXPECT_EQ(ObjectCount(other), 1) << c.name;
        if (c.openMessage) {
            ASSERT_EQ(boxes.size(), 1u) << c.name;
            EXPECT_NE(boxes[0].find(c.openMessage), std::string::npos) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty()) << c.name; // the view names the missing parts
        }
        // Drops the box of the open, so what follows counts the save alone.
        boxes.clear();
        types.clear();
        EXPECT_FALSE(other.OnSaveDocument(path.c_str())) << c.name;
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_NE(boxes[0].find("did not load completely"), std::string::npos);
        EXPECT_EQ(types[0] & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(ReadFile(path), bytes) << c.name;
        // Another file is no risk to this one.
        EXPECT_TRUE(other.OnSaveDocument((dir + "/elsewhere.VL2").c_str())) << c.name;
    }
}

// A GENER part keeps nothing in the file and adds nothing to the part count
// that proposes the next parts number.
TEST_F(DocFile, GenerPartsReloadWithoutCounting) {
    entries.emplace("GENER", FakeEntry("GENER"));
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Part("GENER", "G1", CPoint(100, 100)));
    Place(doc, Part("GENER", "G2", CPoint(200, 100)));
    Place(doc, Part("SIGGEN", "SG1", CPoint(300, 100)));
    const std::string path = dir + "/gener.VL2";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    CPelkDoc other;
    Hook(other);
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    EXPECT_EQ(Parts(other).size(), 3u);
    EXPECT_EQ(other.m_params.GetCount("GENER"), 0);
    EXPECT_EQ(other.m_params.GetCount("SIGGEN"), 1);
    // Three parts are loaded but only SG1 counts: 3 - 2 = 1.
    EXPECT_EQ(other.m_nPartCount, 1);
}

// A pipe or a folder is no schematic: refused at once, never waited on.
TEST_F(DocFile, OnlyARegularFileOpens) {
    const std::string fifo = dir + "/pipe.VL2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((dir + "/folder.VL2").c_str(), 0755), 0);
    for (const std::string& path : {fifo, dir + "/folder.VL2"}) {
        boxes.clear();
        CPelkDoc doc;
        Hook(doc);
        // Opening a pipe for reading normally blocks until a writer appears, so the kind of file
        // has to be known before any read; a document that waited would hang the test here.
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str())) << path;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], path + " is not a file.  ");
    }
}

TEST_F(DocFile, NotASchematicIsRefused) {
    const std::string path = dir + "/junk.VL2";
    // As long as the 60-byte header, so the file is not refused for being short.
    std::vector<BYTE> junk(60, 0);
    junk[0] = 9;
    WriteFile(path, junk); // right type byte, wrong magic
    CPelkDoc doc;
    Hook(doc);
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("is not a schematic file"), std::string::npos);
    EXPECT_FALSE(doc.OnOpenDocument((dir + "/missing.VL2").c_str()));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(DocFile, MissingLibraryPartIsDroppedAndNamed) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Part("ADDER", "A1", CPoint(300, 300)));
    Place(doc, Part("SIGGEN", "SG1", CPoint(500, 300)));
    const std::string path = dir + "/missing.VL2";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    // Erased after the save, so the file names a part that the library no longer has.
    entries.erase("ADDER");
    CPelkDoc other;
    Hook(other);
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    EXPECT_EQ(other.m_bMissingParts, 1);
    EXPECT_NE(std::string(other.m_strMissingParts.c_str()).find("\"ADDER\""), std::string::npos);
    EXPECT_EQ(Parts(other).size(), 1u);
}

} // namespace

namespace {

// "SelectedPart" is the single selected part of the accessor's own type.
TEST_F(DocFile, SelectedPartKeyFollowsTheSelection) {
    CPelkDoc doc;
    Hook(doc);
    // No FinishEdit yet: the new part stays the single selected one for the checks below.
    ASSERT_EQ(doc.AddNewObject(Part("SIGGEN", "SG4", CPoint(300, 300))), 1);
    // The selected part is a SIGGEN, so asking as ADDER gives an empty record.
    EXPECT_TRUE(doc.m_params.GetParams<BlockParams>("ADDER", "SelectedPart").str[0].IsEmpty());
    EXPECT_STREQ(doc.m_params.GetParams<SigGenFftParams>("SIGGEN", "SelectedPart").str[0].c_str(),
                 "SG4");
    // The lookup through "SelectedPart" claimed record 0 under the real number SG4.
    EXPECT_EQ(doc.m_params.FindRecord("SIGGEN", "SG4"), 0);
    doc.FinishEdit();
    // No single selection: nothing.
    EXPECT_TRUE(doc.m_params.GetParams<SigGenFftParams>("SIGGEN", "SelectedPart").str[0].IsEmpty());
    // A wire selected: nothing, and nothing claimed.
    Place(doc, Wire(CPoint(20, 20), CPoint(100, 20)));
    ASSERT_EQ(doc.SelectObjectAtPoint(CPoint(50, 20)), 1);
    EXPECT_TRUE(doc.m_params.GetParams<SigGenFftParams>("SIGGEN", "SelectedPart").str[0].IsEmpty());
    // Still 1: SG4 holds record 0, and the lookups without a fitting selection claimed nothing.
    EXPECT_EQ(doc.m_params.FindFreeRecord("SIGGEN"), 1);
    doc.FinishEdit();
}

} // namespace

namespace {

// A path too long for file field A is reported at save, never cut.
TEST_F(DocFile, OverLongPathFailsTheSaveWithAMessage) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Part("TXTIN", "T1", CPoint(300, 300)));
    SampleFileParams t = doc.m_params.GetParams<SampleFileParams>("TXTIN", "T1");
    // 1 + 120 + 7 = 128 characters, more than the field takes.
    t.str[2] = ("/" + std::string(120, 'p') + "/in.txt").c_str();
    doc.m_params.SetParams("TXTIN", t, "T1");
    const std::string path = dir + "/long.VL2";
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("too long"), std::string::npos);
    EXPECT_TRUE(ReadFile(path).empty());
    EXPECT_TRUE(doc.IsModified());
}

} // namespace

namespace {

TEST_F(DocFile, NewDocumentTakesTheSheetOfTheIniFile) {
    const std::string ini = dir + "/VELMORA.INI";
    // The cases cover the limit (an X of 7000 becomes 5000, while 500 stays), names in lower case,
    // and an empty file, which gives sheet 1.
    struct Case {
        const char* text;
        int code;
        CSize size;
    } cases[] = {
        {"[Option]\r\nSheetSize=255\r\nSheetSizeX=7000\r\nSheetSizeY=500\r\n", 255, {5000, 500}},
        {"[option]\r\nsheetsize=3\r\n", 3, {2000, 1500}},
        {"", 1, {1000, 750}},
    };
    for (const Case& c : cases) {
        WriteFile(ini, std::vector<BYTE>(c.text, c.text + std::strlen(c.text)));
        // The name is static and shared by documents, so it is set before OnNewDocument reads it
        // and emptied at the end for the tests that follow.
        CPelkDoc::s_strIniFile = ini.c_str();
        CPelkDoc doc;
        // Starts from code 0, which no case expects, so the result has to come from OnNewDocument.
        doc.SetSheetSize(0);
        ASSERT_TRUE(doc.OnNewDocument());
        CSize size;
        EXPECT_EQ(doc.GetSheetSize(&size), c.code) << c.text;
        EXPECT_EQ(size, c.size) << c.text;
    }
    const CSize saved(800, 600);
    // A free sheet needs its code and both lengths, so the round trip checks all three values.
    CPelkDoc::SaveSheetSizeSetting(255, &saved);
    CSize loaded;
    EXPECT_EQ(CPelkDoc::LoadSheetSizeSetting(loaded), 255);
    EXPECT_EQ(loaded, saved);
    CPelkDoc::s_strIniFile.Empty();
}

} // namespace

namespace {

TEST_F(DocFile, SymbolSwapNeedsASinglePartWithAnAlternate) {
    CPelkDoc doc;
    Hook(doc);
    FakeEntry alternate("SIGGEN");
    // Only SIGGEN has an alternate, so the ADDER below shows the refusal.
    doc.m_pfnFindAlternateSymbol = [&](const char* name) -> const PelkPartEntry* {
        return std::strcmp(name, "SIGGEN") == 0 ? &alternate : nullptr;
    };
    EXPECT_EQ(doc.CanSwapSymbol(), 0);
    CPelkPart* part = Part("SIGGEN", "SG1", CPoint(300, 300));
    ASSERT_EQ(doc.AddNewObject(part), 1);
    ASSERT_EQ(doc.CanSwapSymbol(), 1);
    ASSERT_EQ(doc.SwapSymbol(), 1);
    // The swap changes the entry of the same part object; it is not replaced by a new one.
    EXPECT_EQ(part->m_pLibEntry, &alternate);
    EXPECT_TRUE(doc.m_nEditState & kEditChanged);
    doc.FinishEdit();
    ASSERT_EQ(doc.AddNewObject(Part("ADDER", "A1", CPoint(500, 300))), 1);
    EXPECT_EQ(doc.CanSwapSymbol(), 0);
    EXPECT_EQ(doc.SwapSymbol(), 0);
    doc.FinishEdit();
}

} // namespace

namespace {

// A new schematic in a document that held a file forgets that file (so the
// analysis cannot take it for the new one) but keeps the parameter store.
TEST_F(DocFile, NewDocumentForgetsTheFileButNotTheStore) {
    CPelkDoc doc;
    Hook(doc);
    Place(doc, Part("ADDER", "A1", CPoint(300, 300)));
    const std::string path = dir + "/old.VL2";
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_STREQ(doc.m_strFileName.c_str(), "Untitled1.VL2");
    EXPECT_TRUE(doc.m_strFilePath.IsEmpty());
    EXPECT_EQ(ObjectCount(doc), 0);
    // The record outlives the part: the sheet is empty, yet A1 still has record 0.
    EXPECT_EQ(doc.m_params.FindRecord("ADDER", "A1"), 0);
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
