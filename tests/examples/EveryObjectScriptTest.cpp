// The whole schematic editor driven by scripts (tests/examples/scripts/*.vls)
// on the headless host: a new schematic drawn with every tool, edited (copy
// and paste, mirror, rotate, delete, undo), saved, closed, opened again and
// saved once more.  Between the scripts the test looks at what they left: the
// objects of the document, the bytes of the saved files and the pixels of the
// screenshots at each zoom.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "fw/core/clipboard.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "tests/support/ScriptFixture.h"

namespace fs = std::filesystem;
namespace automation = fw::automation;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kCyan = 0x00FFFF;
constexpr std::uint32_t kYellow = 0xFFFF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;

using testkit::Picture;
using testkit::ReadFile;
using testkit::ReadPng;

// One object of the document as text: kind, position, second end or style,
// texts.  Lines keep their ends in the order they are stored.
std::string Describe(CPelkObj* o) {
    std::ostringstream s;
    static const char* const kKinds[] = {"?",   "junction", "entry", "wire", "label",
                                         "tag", "comment",  "part",  "bus",  "dash"};
    const int type = o->GetType();
    s << (type >= 1 && type <= 9 ? kKinds[type] : "?") << " " << o->m_x << "," << o->m_y;
    if (auto* l = dynamic_cast<CPelkLine*>(o)) s << " " << l->m_x2 << "," << l->m_y2;
    if (type == kPelkTypeEntry || type == kPelkTypeTag || type == kPelkTypeComment ||
        type == kPelkTypeLabel)
        s << " style " << o->m_nStyle;
    if (auto* t = dynamic_cast<CPelkTag*>(o)) s << " \"" << t->m_pszText.GetString() << "\"";
    if (auto* t = dynamic_cast<CPelkLabel*>(o)) s << " \"" << t->m_pszText.GetString() << "\"";
    if (auto* t = dynamic_cast<CPelkComment*>(o)) s << " \"" << t->m_pszText.GetString() << "\"";
    if (auto* p = dynamic_cast<CPelkPart*>(o))
        s << " " << p->m_pszPartName.GetString() << " \"" << p->m_pszPartNumber.GetString()
          << "\" rotation " << p->m_nRotation << " mirror " << p->m_bMirror;
    s << " layer " << o->m_nLayer;
    return s.str();
}

// The visible objects of the document in list order, oldest level first.
std::vector<std::string> Objects(CPelkDoc* doc) {
    std::vector<std::string> out;
    for (int i = 0; i <= doc->GetUndoCount(); ++i)
        for (CPelkObj* o : *doc->GetLevelList(i))
            if (!(o->m_nFlags & kPelkDeleted)) out.push_back(Describe(o));
    for (CPelkObj* o : doc->GetFloatingList())
        if (!(o->m_nFlags & kPelkDeleted)) out.push_back(Describe(o));
    return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Records of a schematic file, built by hand from the record layout.
using Bytes = std::vector<unsigned char>;
void PutI16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
Bytes Junction(int x, int y) {
    Bytes b{0, 0};
    PutI16(b, x), PutI16(b, y);
    return b;
}
Bytes Entry(int direction, int x, int y) {
    Bytes b{1, static_cast<unsigned char>(direction)};
    PutI16(b, x), PutI16(b, y);
    return b;
}
Bytes Line(int type, int x1, int y1, int x2, int y2) {
    Bytes b{static_cast<unsigned char>(type), 0};
    PutI16(b, x1), PutI16(b, y1), PutI16(b, x2), PutI16(b, y2);
    return b;
}
Bytes Wire(int x1, int y1, int x2, int y2) {
    return Line(3, x1, y1, x2, y2);
}
// The header of a file on preset sheet 1 (1000 x 750), layers 0..7 visible,
// edit layer 0.
Bytes HeaderSheet1() {
    Bytes b{9, 0x20};
    const std::string magic = "RZ DATA FILE $0001";
    b.insert(b.end(), magic.begin(), magic.end());
    b.push_back(0x1A);
    b.push_back(0x00);
    b.insert(b.end(), 12, 0);
    b.push_back(1);
    b.insert(b.end(), 8, 0); // origin and free size: 0 in a file with a preset
    PutI16(b, 0xFF);
    PutI16(b, 0);
    b.insert(b.end(), 13, 0);
    return b;
}

// Splits a file of junction, entry, line and header records into records;
// false when a type byte is not one of those.
bool SplitRecords(const std::string& file, Bytes& header, std::vector<Bytes>& records) {
    if (file.size() < 60 || file[0] != 9) return false;
    header.assign(file.begin(), file.begin() + 60);
    for (size_t at = 60; at < file.size();) {
        size_t len = 0;
        switch (static_cast<unsigned char>(file[at])) {
        case 0:
        case 1:
            len = 6;
            break;
        case 2:
        case 3:
        case 4:
            len = 10;
            break;
        default:
            return false;
        }
        if (at + len > file.size()) return false;
        records.emplace_back(file.begin() + at, file.begin() + at + len);
        at += len;
    }
    return true;
}

// The program with the standard library as the build compiles it and the
// framework's file dialogs, made but not yet started.
class EveryObjectScript : public testkit::ScriptFixture {
  protected:
    EveryObjectScript() : ScriptFixture("every_object", "tests/examples/scripts") {}

    CPelkDoc* Doc() { return app->SchematicDocument(); }
    CPelkView* View() { return app->m_pSchematicView; }
    // Where sheet point p is in a screenshot of the view at its current
    // zoom (the screen coordinates of the view's client area, no scrolling).
    CPoint OnScreen(CPoint p) {
        POINT o{0, 0};
        View()->ClientToScreen(&o);
        return CPoint(o.x + View()->ToScreen(p.x), o.y + View()->ToScreen(p.y));
    }
};

// A pixel check of a screenshot: a sheet point and the colour it must have.
struct PixelCase {
    const char* what;
    CPoint sheet;
    std::uint32_t colour;
};

TEST_F(EveryObjectScript, DrawsEditsSavesAndReopensTheSchematicUnchanged) {
    // 1. Every tool that needs no dialog.
    ASSERT_EQ(RunScript("every_object_draw"), 0) << Log("draw");
    ASSERT_NE(Doc(), nullptr);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Doc()->m_nEditState, 0);
    const std::vector<std::string> drawn = {
        "wire 100,100 200,100 layer 0",  "wire 200,100 200,150 layer 0",
        "wire 100,200 300,200 layer 0",  "wire 250,150 250,200 layer 0",
        "junction 300,200 layer 0",      "junction 250,200 layer 0",
        "bus 400,100 400,300 layer 0",   "entry 390,160 style 0 layer 0",
        "entry 410,210 style 1 layer 0", "entry 390,250 style 2 layer 0",
        "entry 410,280 style 3 layer 0", "dash 500,450 700,450 layer 0",
    };
    // (Commits that merge the oldest undo step move objects between lists,
    // so the order is not the drawing order.)
    EXPECT_EQ(Sorted(Objects(Doc())), Sorted(drawn));
    EXPECT_TRUE(Doc()->IsModified());

    // 2. The edits.  The pasted wire floats in red exclusive-or while it is
    // placed (grid dots under it turn black, the rest of the line red).
    ASSERT_EQ(RunScript("every_object_edit"), 0) << Log("edit");
    EXPECT_NE(Log("edit").find("Change the Parts Number of pasted component."), std::string::npos)
        << "a private-format paste always warns";
    EXPECT_EQ(Doc()->m_nEditState, 0);
    {
        Picture shot;
        ASSERT_TRUE(ReadPng(dir / "paste.png", shot));
        const PixelCase cases[] = {
            {"pasted wire, off the grid", {255, 400}, kRed},
            {"pasted wire over a grid dot", {250, 400}, kBlack},
            {"pasted wire's far end", {350, 400}, kBlack},
            {"the copied original", {155, 200}, kGreen},
        };
        for (const PixelCase& c : cases) {
            CPoint s = OnScreen(c.sheet);
            EXPECT_EQ(shot.At(s.x, s.y), c.colour) << c.what;
        }
    }
    const std::vector<std::string> edited = {
        "wire 100,120 200,120 layer 0",  "wire 100,120 100,170 layer 0",
        "wire 100,200 300,200 layer 0",  "wire 250,150 250,200 layer 0",
        "wire 150,450 350,450 layer 0",  "junction 300,200 layer 0",
        "junction 250,200 layer 0",      "bus 400,100 400,300 layer 0",
        "entry 400,160 style 1 layer 0", "entry 410,210 style 1 layer 0",
        "entry 390,250 style 2 layer 0", "entry 410,280 style 3 layer 0",
        "dash 500,450 700,450 layer 0",
    };
    EXPECT_EQ(Sorted(Objects(Doc())), Sorted(edited));
    // The undo ring holds two steps and there is no redo: the third undo of
    // the script found nothing, so Undo is greyed now.
    EXPECT_EQ(Doc()->GetUndoCount(), 1) << "the turn done again by hand is the only step";
    EXPECT_NE(automation::MenuCommand("Edit>Redo"), "");

    // 3. Save As: the document is read back from the file it wrote.
    ASSERT_EQ(RunScript("every_object_save"), 0) << Log("save");
    const std::string saved = ReadFile(dir / "every.VL2");
    EXPECT_EQ(Doc()->GetUndoCount(), 0);
    EXPECT_FALSE(Doc()->IsModified());
    const std::vector<std::string> afterSave = Objects(Doc());
    EXPECT_EQ(Sorted(afterSave), Sorted(edited));
    Bytes header;
    std::vector<Bytes> records;
    ASSERT_TRUE(SplitRecords(saved, header, records)) << "only the kinds drawn are in the file";
    EXPECT_EQ(header, HeaderSheet1());
    std::vector<Bytes> expected = {
        Wire(100, 120, 200, 120),    Wire(100, 120, 100, 170),    Wire(100, 200, 300, 200),
        Wire(250, 150, 250, 200),    Wire(150, 450, 350, 450),    Junction(300, 200),
        Junction(250, 200),          Line(2, 400, 100, 400, 300), Entry(1, 400, 160),
        Entry(1, 410, 210),          Entry(2, 390, 250),          Entry(3, 410, 280),
        Line(4, 500, 450, 700, 450),
    };
    std::sort(records.begin(), records.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(records, expected);

    // 4. Close, open again, look at it at every zoom and save it again.
    ASSERT_EQ(RunScript("every_object_reopen"), 0) << Log("reopen");
    ASSERT_NE(Doc(), nullptr);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Objects(Doc()), afterSave) << "the same objects in the same order";
    EXPECT_EQ(ReadFile(dir / "resaved.VL2"), saved) << "the second save is byte for byte the first";
    ASSERT_EQ(View()->m_nZoomLevel, 2);
    ASSERT_EQ(View()->GetScrollPosition(), CPoint(0, 0)) << "the sheet fits the window";

    // The screenshots, each at its zoom (1:1 right after opening, unscrolled).
    struct Shot {
        const char* file;
        int level;
        std::vector<PixelCase> cases;
    };
    const Shot shots[] = {
        {"zoom1.png",
         0,
         {
             {"wire", {150, 200}, kGreen},
             {"wire's first end", {150, 450}, kGreen},
             {"before the first end", {149, 450}, kBlack},
             {"wire's last end, drawn too", {350, 450}, kGreen},
             {"past the last end", {351, 450}, kBlack},
             {"bus, 3 pixels wide", {399, 220}, kCyan},
             {"bus centre", {400, 220}, kCyan},
             {"bus right", {401, 220}, kCyan},
             {"beside the bus", {403, 220}, kBlack},
             {"junction corner", {248, 198}, kGreen},
             {"junction opposite corner", {252, 202}, kGreen},
             {"outside the junction", {253, 203}, kBlack},
             {"wire entry", {395, 245}, kGreen},
             {"beside the wire entry", {397, 245}, kBlack},
             {"turned bus entry", {395, 155}, kCyan},
             {"grid dot", {50, 50}, kRed},
             {"between grid dots", {55, 50}, kBlack},
             {"outer border, left", {0, 300}, kYellow},
             {"inner border, left", {10, 300}, kYellow},
             {"inside the border strip", {5, 300}, kBlack},
             {"outer border, top", {300, 0}, kYellow},
             {"inner border, top", {300, 10}, kYellow},
         }},
        {"zoom2.png",
         1,
         {
             {"wire", {200, 200}, kGreen},
             {"wire's last end, drawn too", {350, 450}, kGreen},
             {"past the last end", {352, 450}, kBlack},
             {"bus, now 1 pixel wide", {400, 220}, kCyan},
             {"beside the bus", {398, 220}, kBlack},
             {"beside the bus, right", {402, 220}, kBlack},
             {"bus end, extended", {400, 300}, kCyan},
             {"past the bus end", {400, 302}, kBlack},
             {"junction, 3 x 3", {248, 198}, kGreen},
             {"junction opposite corner", {252, 202}, kGreen},
             {"outside the junction", {254, 204}, kBlack},
             {"no grid dot", {50, 50}, kBlack},
             {"outer border, left", {0, 300}, kYellow},
             {"inner border, left", {10, 300}, kYellow},
             {"inside the border strip", {6, 300}, kBlack},
             {"outer border, right", {998, 300}, kYellow},
             {"inner border, right", {990, 300}, kYellow},
             {"outer border, bottom", {300, 748}, kYellow},
             {"inner border, bottom", {300, 740}, kYellow},
         }},
        {"zoom5.png",
         2,
         {
             {"wire", {200, 200}, kGreen},
             {"bus", {400, 220}, kCyan},
             {"beside the bus", {405, 220}, kBlack},
             {"outer border, left", {0, 375}, kYellow},
             {"inside the border strip", {5, 375}, kBlack},
             {"inner border, left", {10, 375}, kYellow},
             {"outer border, right", {995, 375}, kYellow},
             {"inner border, right", {990, 375}, kYellow},
             {"outer border, bottom", {500, 745}, kYellow},
             {"inner border, bottom", {500, 740}, kYellow},
         }},
    };
    for (const Shot& shot : shots) {
        View()->SetZoom(shot.level); // for the conversions only; nothing is drawn
        Picture pic;
        ASSERT_TRUE(ReadPng(dir / shot.file, pic)) << shot.file;
        for (const PixelCase& c : shot.cases) {
            CPoint s = OnScreen(c.sheet);
            EXPECT_EQ(pic.At(s.x, s.y), c.colour) << shot.file << ": " << c.what;
        }
        // The broken line is dotted: some of its pixels are lit, not all.
        int lit = 0, total = 0;
        for (int x = 510; x < 690; x += View()->m_nZoomDen, ++total) {
            CPoint s = OnScreen(CPoint(x, 450));
            lit += pic.At(s.x, s.y) == kYellow;
        }
        EXPECT_GT(lit, 0) << shot.file;
        EXPECT_LT(lit, total) << shot.file;
        // Zone labels stand in the strip between the outer and inner border
        // lines, and only at 1:1 (the strip's rows 1 .. f - 1, f = 10 x zoom).
        const int f = 10 / View()->m_nZoomDen;
        POINT o{0, 0};
        View()->ClientToScreen(&o);
        bool label = false;
        for (int y = 1; y < f; ++y)
            for (int x = f + 1; x < std::min(1000 / View()->m_nZoomDen - f, 700); ++x)
                label |= pic.At(o.x + x, o.y + y) == kYellow;
        EXPECT_EQ(label, shot.level == 0) << shot.file;
    }
}

// Parts, labels, tags and comments come out of dialogs; the script answers
// them through their controls.  While those dialogs are not in the program
// the view shows a stand-in box instead, and the test is skipped.
TEST_F(EveryObjectScript, PartsLabelsTagsAndCommentsFromTheirDialogsSurviveSaveAndReopen) {
    ASSERT_TRUE(fs::exists(library)) << library << " is made by the build (target vmcmp1_lib)";
    const int rc = RunScript("every_object_texts_parts");
    if (Log("texts").find("is not available yet") != std::string::npos)
        GTEST_SKIP() << "the part selection and text dialogs are not in the program yet";
    ASSERT_EQ(rc, 0) << Log("texts");
    ASSERT_NE(Doc(), nullptr);
    ASSERT_NE(View(), nullptr);

    const std::string saved = ReadFile(dir / "texts.VL2");
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(ReadFile(dir / "texts2.VL2"), saved) << "the second save is byte for byte the first";

    // What the dialogs made, as read back from the file.
    struct Want {
        int type;
        CPoint at;
        std::string text; // part name, or the text of a label, tag or comment
        int style;
    };
    const Want wants[] = {
        {kPelkTypePart, {300, 300}, "SIGGEN", 0},         {kPelkTypePart, {300, 450}, "BTWLPF", 0},
        {kPelkTypeLabel, {500, 150}, "NET1", 0},          {kPelkTypeTag, {500, 200}, "IN", 2},
        {kPelkTypeComment, {500, 250}, "first stage", 1}, // the comment font
    };
    std::vector<CPelkObj*> objs;
    for (CPelkObj* o : *Doc()->GetLevelList(0))
        objs.push_back(o);
    ASSERT_EQ(objs.size(), std::size(wants));
    for (const Want& w : wants) {
        auto it = std::find_if(objs.begin(), objs.end(), [&](CPelkObj* o) {
            // A part is placed by its reference point, the others by position.
            const CPoint at = w.type == kPelkTypePart ? o->GetRefPoint() : o->GetPosition();
            return o->GetType() == w.type && at == w.at;
        });
        ASSERT_NE(it, objs.end()) << w.text;
        std::string text;
        if (auto* p = dynamic_cast<CPelkPart*>(*it)) {
            text = p->m_pszPartName.GetString();
            EXPECT_NE(p->m_pLibEntry, nullptr) << w.text << " is found in the library";
        } else {
            if (auto* l = dynamic_cast<CPelkLabel*>(*it)) text = l->m_pszText.GetString();
            if (auto* t = dynamic_cast<CPelkTag*>(*it)) text = t->m_pszText.GetString();
            if (auto* c = dynamic_cast<CPelkComment*>(*it)) text = c->m_pszText.GetString();
            EXPECT_EQ((*it)->m_nStyle, w.style) << w.text;
        }
        EXPECT_EQ(text, w.text);
    }
    EXPECT_EQ(Doc()->m_nPartCount, 2);

    // The reopened schematic at 1:1: texts cyan, the tag frame and the part
    // symbols yellow.
    Picture pic;
    ASSERT_TRUE(ReadPng(dir / "texts.png", pic));
    auto count = [&](CRect sheet, std::uint32_t colour) {
        int n = 0;
        for (int y = sheet.top; y < sheet.bottom; ++y)
            for (int x = sheet.left; x < sheet.right; ++x) {
                CPoint s = OnScreen(CPoint(x, y));
                n += pic.At(s.x, s.y) == colour;
            }
        return n;
    };
    EXPECT_GT(count(CRect(500, 141, 532, 149), kCyan), 0) << "label text on rows y - 9 .. y - 2";
    EXPECT_EQ(count(CRect(500, 141, 532, 149), kYellow), 0);
    CPoint corner = OnScreen(CPoint(500, 195));
    EXPECT_EQ(pic.At(corner.x, corner.y), kYellow) << "tag frame's top left corner (x, y - 5)";
    corner = OnScreen(CPoint(500, 205));
    EXPECT_EQ(pic.At(corner.x, corner.y), kYellow) << "tag frame's bottom left corner (x, y + 5)";
    EXPECT_GT(count(CRect(501, 196, 530, 204), kCyan), 0) << "tag text inside its frame";
    EXPECT_GT(count(CRect(500, 225, 600, 249), kCyan), 0) << "comment text above y - 2";
    EXPECT_GT(count(CRect(300, 300, 361, 341), kYellow), 0) << "SIGGEN's symbol";
    EXPECT_GT(count(CRect(300, 450, 361, 491), kYellow), 0) << "BTWLPF's symbol";
    EXPECT_GT(count(CRect(250, 250, 420, 520), kWhite), 0) << "part names and numbers";
}

} // namespace
