// Printing and the sheet exports of the schematic view: the BMP, BID and
// clipboard DIB bytes of a fixture sheet, the page layout, banded against
// single-copy printing, the print options dialog, failed exports and the
// screen's state after output.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/PelkView.h"
#include "fw/core/clipboard.h"
#include "fw/core/profile.h"
#include "fw/dlg/Buttons.h"
#include "fw/dlg/DlgScript.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/dlg/PrinterChoice.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "res/PrintDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkDraw.h"
#include "schematic/PelkObjects.h"
#include "schematic/PelkPartEntry.h"
#include "tests/support/ViewFixture.h"

namespace fs = std::filesystem;
namespace automation = fw::automation;

namespace {

using Bytes = std::vector<BYTE>;

// Black pixels of a sheet, drawn by hand from what each object is: a
// horizontal or vertical wire covers both its ends, a junction is a 5 x 5
// square, a tag of two characters a 31 x 11 frame, and the sheet border two
// frames, the outer one on the sheet's edge pixels and the inner one 10
// units inside.
class Ink {
  public:
    Ink(int w, int h) : m_w(w), m_h(h), m_px(static_cast<size_t>(w) * h, false) {}
    void Set(int x, int y) {
        if (x >= 0 && y >= 0 && x < m_w && y < m_h) m_px[static_cast<size_t>(y) * m_w + x] = true;
    }
    void HLine(int y, int x0, int x1) {
        for (int x = x0; x <= x1; ++x)
            Set(x, y);
    }
    void VLine(int x, int y0, int y1) {
        for (int y = y0; y <= y1; ++y)
            Set(x, y);
    }
    void Frame(int l, int t, int r, int b) {
        HLine(t, l, r), HLine(b, l, r), VLine(l, t, b), VLine(r, t, b);
    }
    void Fill(int l, int t, int r, int b) {
        for (int y = t; y <= b; ++y)
            HLine(y, l, r);
    }
    void Border() {
        Frame(0, 0, m_w - 1, m_h - 1);
        Frame(10, 10, m_w - 10, m_h - 10);
    }
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_w && y < m_h && m_px[static_cast<size_t>(y) * m_w + x];
    }
    int Width() const { return m_w; }
    int Height() const { return m_h; }

  private:
    int m_w, m_h;
    std::vector<bool> m_px;
};

void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<BYTE>(v & 0xFF));
    b.push_back(static_cast<BYTE>(v >> 8 & 0xFF));
}
void Put32(Bytes& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// BITMAPINFOHEADER of a 1-bit image and its two colours, field by field.
Bytes InfoHeader(int w, int h) {
    const unsigned row = (w + 31) / 32 * 4;
    Bytes b;
    Put32(b, 40);
    Put32(b, w);
    Put32(b, h);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 0);
    Put32(b, row * h);
    Put32(b, 5906);
    Put32(b, 5906);
    Put32(b, 0);
    Put32(b, 0);
    for (int v : {0, 0, 0, 0, 255, 255, 255, 0})
        b.push_back(static_cast<BYTE>(v));
    return b;
}

// DIB rows bottom-up of the area (x, y, w, h) of the ink; bit 1 is white.
Bytes DibRows(const Ink& ink, int x, int y, int w, int h) {
    const int row = (w + 31) / 32 * 4;
    Bytes b;
    for (int r = h - 1; r >= 0; --r) {
        Bytes line(row, 0);
        for (int c = 0; c < w; ++c)
            if (!ink.At(x + c, y + r)) line[c / 8] |= static_cast<BYTE>(0x80 >> (c % 8));
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

Bytes ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The view with the print dialogs registered, the framework's boxes and
// file dialogs answering from their queues, no printers, and an INI file in
// a folder of the test's own; the view is not focused.
class PrintExportTest : public testkit::ViewFixture {
  protected:
    PrintExportTest() : ViewFixture(testkit::ViewOptions{.focusView = false}) {}

    void PrepareEnv(PelkViewEnv& env) override {
        fw::SetMessageBoxAutoAnswer(true);
        fw::ClearMessageBoxAnswers();
        fw::ClearFileDialogAnswers();
        fw::TakeMessageBoxLog();
        fw::TakeFileDialogLog();
        fw::SetPrinterProvider({});
        RegisterPrintDialogs();
        ThePelkDrawEnv() = PelkDrawEnv{}; // no text renderer: texts are not drawn
        dir = testkit::FreshTestDir("velmora_print");
        ini = (dir / "VELMORA.INI").string();
        env.m_strIniFile = ini.c_str();
        // No dotted cross over the pixels the tests compare.
        SetOption("UseCrossCursor", 0);
    }
    void TearDown() override {
        testkit::ViewFixture::TearDown();
        ThePelkDrawEnv() = PelkDrawEnv{};
        fw::SetMessageBoxAutoAnswer(false);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }

    void SetSheet(int w, int h) {
        CSize size(w, h);
        doc->SetSheetSize(255, &size);
        ASSERT_EQ(doc->m_sizeSheet, CSize(w, h));
    }
    void Add(CPelkObj* obj) {
        ASSERT_TRUE(doc->AddNewObject(obj));
        doc->FinishEdit();
    }
    void AddWire(CPoint a, CPoint b, Ink& ink) {
        auto* w = new CPelkWire;
        w->SetPosition(a);
        w->SetEndPoint(b);
        Add(w);
        if (a.y == b.y)
            ink.HLine(a.y, std::min(a.x, b.x), std::max(a.x, b.x));
        else
            ink.VLine(a.x, std::min(a.y, b.y), std::max(a.y, b.y));
    }
    void AddJunction(CPoint p, Ink& ink) {
        auto* j = new CPelkJunc;
        j->SetPosition(p);
        Add(j);
        ink.Fill(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
    }
    // A two-character tag: its frame is 30 units wide.
    void AddTag(CPoint p, Ink& ink) {
        auto* t = new CPelkTag;
        t->SetPosition(p);
        t->SetText("IN");
        Add(t);
        ink.Frame(p.x, p.y - 5, p.x + 30, p.y + 5);
    }
    // The fixture sheet: 640 x 400 with an L of wires, a junction on its
    // corner and a tag.
    Ink MakeFixture(int w = 640, int h = 400) {
        SetSheet(w, h);
        Ink ink(w, h);
        AddWire({100, 100}, {300, 100}, ink);
        AddWire({300, 100}, {300, 250}, ink);
        AddJunction({300, 100}, ink);
        AddTag({400, 200}, ink);
        ink.Border();
        return ink;
    }
    void SetOption(const char* key, int value) {
        WritePrivateProfileString("Option", key, std::to_string(value).c_str(), ini.c_str());
    }
    int Option(const char* key) {
        return static_cast<int>(GetPrivateProfileInt("Option", key, -99, ini.c_str()));
    }
    void Command(UINT id) {
        view->SendMessage(WM_COMMAND, id, 0);
        automation::RunUntilIdle();
    }
    // The view's pixels as a full repaint draws them.
    std::vector<std::uint32_t> ViewPixels() {
        view->Invalidate();
        return testkit::ViewFixture::ViewPixels();
    }

    fs::path dir;
    std::string ini;
};

// A printer DC over a white colour page.
struct Printer {
    Printer(int dpi, int horz, int vert)
        : page(std::max(horz, 1), std::max(vert, 1), fw::Surface::Format::Color32, 0xFFFFFF) {
        dc.Attach(&page);
        dc.SetPrinting(true);
        fw::DeviceCaps caps;
        caps.technology = DT_RASPRINTER;
        caps.horzRes = horz;
        caps.vertRes = vert;
        caps.logPixelsX = caps.logPixelsY = dpi;
        dc.SetDeviceCaps(caps);
    }
    bool Black(int x, int y) const { return (page.Get(x, y) & 0xFFFFFF) == 0; }
    fw::Surface page;
    CDC dc;
};

// --- file formats ------------------------------------------------------------------

TEST_F(PrintExportTest, BmpFileOfTheFixtureSheetIsByteExact) {
    const Ink ink = MakeFixture();
    const fs::path out = dir / "sheet.bmp";
    ASSERT_EQ(view->WriteBitmapFile(out.string().c_str()), 1);
    // 640 pixels make 80 bytes a row (a multiple of 4 already).
    Bytes expected = {'B', 'M'};
    Put32(expected, 80 * 400 + 62);
    Put32(expected, 0);
    Put32(expected, 62);
    const Bytes info = InfoHeader(640, 400);
    expected.insert(expected.end(), info.begin(), info.end());
    const Bytes rows = DibRows(ink, 0, 0, 640, 400);
    expected.insert(expected.end(), rows.begin(), rows.end());
    ASSERT_EQ(expected.size(), 32062u);
    EXPECT_EQ(ReadFile(out), expected);
}

TEST_F(PrintExportTest, BmpRowsArePaddedToFourBytes) {
    // 1000 pixels need 125 bytes; the row takes 128.
    const Ink ink = MakeFixture(1000, 750);
    const fs::path out = dir / "wide.bmp";
    ASSERT_EQ(view->WriteBitmapFile(out.string().c_str()), 1);
    const Bytes file = ReadFile(out);
    ASSERT_EQ(file.size(), 62u + 128u * 750u);
    const Bytes rows = DibRows(ink, 0, 0, 1000, 750);
    EXPECT_TRUE(std::equal(rows.begin(), rows.end(), file.begin() + 62));
}

// BID: the header as the format writes it, then the rows top first with 1
// for ink.  1000 x 750 takes two bands of rendering; a wire crosses from
// the first into the second.
TEST_F(PrintExportTest, BidFileHasItsHeaderAndInkRowsTopFirst) {
    struct Case {
        int w, h;
        const char* header;
    } cases[] = {
        {640, 400, " 640x 400 Bit Image Data     \r\n\x1A"},
        {1000, 750, "1000x 750 Bit Image Data     \r\n\x1A"},
    };
    for (const Case& c : cases) {
        doc->DeleteContents();
        Ink ink = MakeFixture(c.w, c.h);
        AddWire({600, 450}, {600, 560}, ink);
        const fs::path out = dir / "sheet.bid";
        ASSERT_EQ(view->WriteBidFile(out.string().c_str()), 1) << c.w;
        Bytes expected(c.header, c.header + 32);
        const int row = c.w / 8;
        for (int y = 0; y < c.h; ++y)
            for (int b = 0; b < row; ++b) {
                BYTE v = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (ink.At(b * 8 + bit, y)) v |= static_cast<BYTE>(0x80 >> bit);
                expected.push_back(v);
            }
        const Bytes file = ReadFile(out);
        EXPECT_EQ(file.size(), 32u + static_cast<size_t>(row) * c.h) << c.w;
        EXPECT_EQ(file, expected) << c.w;
    }
}

TEST_F(PrintExportTest, SheetFrameFollowsTheIniSwitch) {
    SetSheet(640, 400);
    SetOption("PrintSheetFrame", 0);
    view->BeginOutput();
    const fs::path out = dir / "blank.bid";
    ASSERT_EQ(view->WriteBidFile(out.string().c_str()), 1);
    view->EndOutput();
    const Bytes file = ReadFile(out);
    ASSERT_EQ(file.size(), 32u + 80u * 400u);
    EXPECT_TRUE(std::all_of(file.begin() + 32, file.end(), [](BYTE b) { return b == 0; }));
}

// Parts numbers and names reach paper, exports and the bitmap copy as the
// print options say, and the screen whatever the part-frame switch.
TEST_F(PrintExportTest, PartTextsFollowThePrintOptionsAndNotThePartFrames) {
    SetSheet(640, 400);
    struct Entry : PelkPartEntry {
        std::string GetName() const override { return "ADDER"; }
        std::string GetRefPrefix() const override { return "AD01"; }
        CSize GetSize() const override { return CSize(4, 3); }
        int GetSideFlags() const override { return 0; }
        int GetPinCount() const override { return 0; }
        DWORD GetPinType(int) const override { return 0xFFFFFFFFu; }
    };
    static Entry entry; // outlives the document
    auto* part = new CPelkPart;
    part->SetFromLibraryEntry(&entry);
    part->m_pszPartNumber = "AD1";
    part->SetPosition(CPoint(300, 200));
    Add(part);
    std::vector<std::string> drawn;
    ThePelkDrawEnv().drawText = [&](CSize*, CDC*, int, int, LPCTSTR text, int length, COLORREF,
                                    UINT, BOOL, BOOL, int,
                                    int) { drawn.emplace_back(text, static_cast<size_t>(length)); };
    using Texts = std::vector<std::string>;
    struct Case {
        int number, name;
        Texts texts;
    } cases[] = {{1, 1, {"ADDER", "AD1"}}, {1, 0, {"AD1"}}, {0, 1, {"ADDER"}}, {0, 0, {}}};
    for (const Case& c : cases) {
        SetOption("PrintPartNum", c.number);
        SetOption("PrintPartName", c.name);
        drawn.clear();
        view->BeginOutput();
        ASSERT_EQ(view->WriteBidFile((dir / "parts.bid").string().c_str()), 1);
        view->EndOutput();
        EXPECT_EQ(drawn, c.texts) << "BID " << c.number << c.name;
        drawn.clear();
        ASSERT_GT(doc->SelectObjectsInRect(CRect(250, 150, 320, 230)), 0);
        Command(ID_EDIT_COPY_BITMAP);
        doc->FinishEdit();
        EXPECT_EQ(drawn, c.texts) << "bitmap copy " << c.number << c.name;
    }
    for (BOOL frames : {TRUE, FALSE}) {
        ThePelkViewEnv().m_bDisplayPartFrame = frames;
        drawn.clear();
        ViewPixels();
        EXPECT_EQ(drawn, (Texts{"ADDER", "AD1"})) << "screen, part frames " << frames;
    }
}

// Ctrl+B: the selection's rectangle with its edges, as a packed DIB whose
// rows run bottom-up; 700 rows take two bands.
TEST_F(PrintExportTest, CopyAsBitmapPutsThePackedDibOfTheSelection) {
    SetSheet(1000, 750);
    Ink ink(1000, 750);
    AddWire({100, 20}, {100, 720}, ink);
    AddWire({100, 20}, {250, 20}, ink);
    AddJunction({100, 20}, ink);
    AddWire({400, 400}, {500, 400}, ink); // outside the selection
    ASSERT_GT(doc->SelectObjectsInRect(CRect(90, 10, 260, 730)), 0);
    const CRect sel = doc->m_rcSelection;
    ASSERT_TRUE(RectContainsRect(sel, CRect(98, 18, 250, 720)));
    ASSERT_GT(sel.Height(), 500);
    Command(ID_EDIT_COPY_BITMAP);

    ASSERT_TRUE(OpenClipboard());
    HGLOBAL h = GetClipboardData(CF_DIB);
    ASSERT_NE(h, nullptr);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(h));
    const Bytes got(p, p + GlobalSize(h));
    GlobalUnlock(h);
    CloseClipboard();

    const int w = sel.Width() + 1, hgt = sel.Height() + 1;
    Bytes expected = InfoHeader(w, hgt);
    Ink only(1000, 750); // the selected objects only
    only.VLine(100, 20, 720);
    only.HLine(20, 100, 250);
    only.Fill(98, 18, 102, 22);
    const Bytes rows = DibRows(only, sel.left, sel.top, w, hgt);
    expected.insert(expected.end(), rows.begin(), rows.end());
    EXPECT_EQ(got, expected);
    EXPECT_FALSE(IsClipboardFormatAvailable(PelkClipboardFormat()));
}

// --- page layout and printing --------------------------------------------------------

TEST_F(PrintExportTest, PrintResolutionDividesTheDpiDownToAbout150) {
    struct Case {
        int dpi, resolution;
    } cases[] = {{600, 150}, {360, 180}, {200, 200}, {300, 150}, {1200, 150}, {96, 96}};
    for (const Case& c : cases) {
        Printer printer(c.dpi, 100, 100);
        EXPECT_EQ(view->GetPrintResolution(&printer.dc), c.resolution) << c.dpi;
    }
}

TEST_F(PrintExportTest, PageSizeLeavesQuarterInchMarginsOnLongAxes) {
    Printer a4(300, 2480, 3508);
    view->GetPageSize(&a4.dc, 150);
    EXPECT_EQ(view->m_nMarginX, 75);
    EXPECT_EQ(view->m_nMarginY, 75);
    EXPECT_EQ(view->m_nPageWidth, (2480 - 150) * 150 / 300);  // 1165
    EXPECT_EQ(view->m_nPageHeight, (3508 - 150) * 150 / 300); // 1679
    // Exactly two inches is not longer than two inches: no margin.
    Printer strip(300, 600, 3508);
    view->GetPageSize(&strip.dc, 150);
    EXPECT_EQ(view->m_nMarginX, 0);
    EXPECT_EQ(view->m_nPageWidth, 300);
}

TEST_F(PrintExportTest, PagesOverlapBy24Units) {
    SetSheet(1600, 1000);
    view->m_nPageWidth = 700;
    view->m_nPageHeight = 1000;
    // 1 + ceil(900 / 676) across, one down.
    EXPECT_EQ(view->CountPages(), 3);
    EXPECT_EQ(view->m_nPagesAcross, 3);
    EXPECT_EQ(view->m_nPagesDown, 1);
    EXPECT_EQ(view->GetPageRect(1), CRect(0, 0, 700, 1000));
    EXPECT_EQ(view->GetPageRect(2), CRect(676, 0, 1376, 1000));
    EXPECT_EQ(view->GetPageRect(3), CRect(1352, 0, 1600, 1000)); // cut at the sheet's edge
    view->m_nPageHeight = 600;                                   // 1 + ceil(400 / 576) down
    EXPECT_EQ(view->CountPages(), 6);
    EXPECT_EQ(view->GetPageRect(5), CRect(676, 576, 1376, 1000)); // second row, second column
}

// Both page outputs put every sheet unit on 2 x 2 printer pixels (300 dpi
// at resolution 150), from the quarter-inch margin on; the banded one sends
// the page in two bands.
TEST_F(PrintExportTest, BandedAndSingleCopyPagesEqualTheEnlargedSheet) {
    const Ink ink = MakeFixture();
    for (int compat : {0, 1}) {
        SetOption("Print058", compat);
        Printer printer(300, 1400, 1000);
        CPrintInfo info;
        view->OnBeginPrinting(&printer.dc, &info);
        EXPECT_EQ(view->m_nPageWidth, 625);
        ASSERT_EQ(info.GetMaxPage(), 2u); // 640 wide needs a second page
        for (UINT page = 1; page <= 2; ++page) {
            printer.page.Fill(0xFFFFFF);
            info.m_nCurPage = page;
            view->OnPrepareDC(&printer.dc, &info);
            view->OnPrint(&printer.dc, &info);
            const int ox = page == 1 ? 0 : 625 - 24, w = page == 1 ? 625 : 640 - ox;
            int wrong = 0;
            for (int y = 0; y < 1000; ++y)
                for (int x = 0; x < 1400; ++x) {
                    const int sx = (x - 75) / 2, sy = (y - 75) / 2;
                    const bool inPage = x >= 75 && y >= 75 && sx < w && sy < 400;
                    const bool expected = inPage && ink.At(ox + sx, sy);
                    if (printer.Black(x, y) != expected && wrong++ < 5)
                        ADD_FAILURE()
                            << "compat " << compat << " page " << page << " at " << x << "," << y;
                }
            EXPECT_EQ(wrong, 0) << "compat " << compat << " page " << page;
        }
    }
}

// A printer too small for the usual page: pages of 20 units lie side by
// side, and the last column, 5 units wide, is 5 printer pixels (under one
// byte a row).
TEST_F(PrintExportTest, TinyPagesPrintWhatFits) {
    SetSheet(645, 400);
    Printer printer(10, 20, 20);
    CPrintInfo info;
    view->OnBeginPrinting(&printer.dc, &info);
    EXPECT_EQ(view->m_nPageWidth, 20);
    EXPECT_EQ(view->m_nPagesAcross, 33); // 32 pages of 20, then 5 units
    EXPECT_EQ(view->m_nPagesDown, 20);
    EXPECT_EQ(info.GetMaxPage(), 660u);
    info.m_nCurPage = 33;
    view->OnPrint(&printer.dc, &info);
    for (int y = 0; y < 20; ++y)
        EXPECT_TRUE(printer.Black(4, y)) << y; // the sheet's right edge, x = 644
    EXPECT_TRUE(printer.Black(0, 0));          // the top edge
    EXPECT_FALSE(printer.Black(2, 5));
    EXPECT_FALSE(printer.Black(5, 5)); // beyond the page

    Printer none(300, 0, 0); // no printable area
    view->OnBeginPrinting(&none.dc, &info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    info.m_nCurPage = 1;
    view->OnPrint(&none.dc, &info);
}

TEST_F(PrintExportTest, StoredResolutionOutsideTheDialogRangeCountsAsAutomatic) {
    SetSheet(640, 400);
    Printer printer(600, 4800, 3000);
    CPrintInfo info;
    struct Case {
        int stored, used;
    } cases[] = {{120, 120}, {0, 150}, {5000, 150}, {-3, 150}, {49, 150}};
    for (const Case& c : cases) {
        SetOption("PrintRes", c.stored);
        view->OnBeginPrinting(&printer.dc, &info);
        EXPECT_EQ(view->m_nPrintResX, c.used) << c.stored;
    }
}

// --- print options -------------------------------------------------------------------

TEST_F(PrintExportTest, PrintOptionsDialogPresetsTogglesAndRefusesBadResolutions) {
    SetOption("PrintSheetFrame", 0);
    SetOption("PrintPartNum", 1);
    SetOption("PrintPartName", 1);
    SetOption("Print058", 1);
    SetOption("PrintRes", 120);
    std::vector<std::string> refused;
    bool ran = false;
    CDialog::SetModalHook([&](CDialog& d) {
        if (!d.GetDlgItem(IDC_PRINT_RES)) return;
        ran = true;
        CString text;
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_SHEET_FRAME), 0u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_PART_NUMBER), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_PART_NAME), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_COMPAT), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_AUTO_RES), 0u);
        d.GetDlgItemText(IDC_PRINT_RES, text);
        EXPECT_EQ(text, "120");
        EXPECT_TRUE(d.GetDlgItem(IDC_PRINT_RES)->IsWindowEnabled());
        // Automatic on: the automatic resolution (no printer: 200), locked.
        EXPECT_EQ(fw::DlgCheck(&d, "1025", true), "");
        d.GetDlgItemText(IDC_PRINT_RES, text);
        EXPECT_EQ(text, "200");
        EXPECT_FALSE(d.GetDlgItem(IDC_PRINT_RES)->IsWindowEnabled());
        EXPECT_EQ(fw::DlgCheck(&d, "1025", false), "");
        EXPECT_TRUE(d.GetDlgItem(IDC_PRINT_RES)->IsWindowEnabled());
        for (const char* bad : {"49", "301", "", "1x"}) {
            fw::DlgSetText(&d, "1026", bad);
            fw::DlgPress(&d, "OK");
            EXPECT_FALSE(d.IsEnded()) << bad;
            for (const fw::MessageBoxRecord& box : fw::TakeMessageBoxLog())
                if (box.type & MB_ICONEXCLAMATION) refused.push_back(box.text);
        }
        fw::DlgCheck(&d, "1022", true);
        fw::DlgSetText(&d, "1026", "300");
        fw::DlgPress(&d, "OK");
        EXPECT_TRUE(d.IsEnded());
    });
    Command(ID_FILE_PRINT_OPTION);
    EXPECT_TRUE(ran);
    EXPECT_EQ(refused, std::vector<std::string>(4, "解像度の設定が有効範囲外です"));
    EXPECT_EQ(Option("PrintSheetFrame"), 1);
    EXPECT_EQ(Option("PrintPartNum"), 1);
    EXPECT_EQ(Option("PrintPartName"), 1);
    EXPECT_EQ(Option("Print058"), 1);
    EXPECT_EQ(Option("PrintRes"), 300);
}

TEST_F(PrintExportTest, PrintOptionsAutomaticResolutionIsStoredAsZero) {
    // The default printer renders at 300 dpi: automatic 150.
    fw::SetPrinterProvider({[] { return std::vector<std::string>{"PDF file"}; },
                            [] { return std::string("PDF file"); }});
    int restored = 0;
    ThePelkViewEnv().restorePrinterSetup = [&] { ++restored; };
    CString shown;
    CDialog::SetModalHook([&](CDialog& d) {
        if (!d.GetDlgItem(IDC_PRINT_RES)) return;
        // Nothing stored: frame, number and name on, compatible off, automatic.
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_SHEET_FRAME), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_PART_NAME), 1u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_COMPAT), 0u);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_PRINT_AUTO_RES), 1u);
        d.GetDlgItemText(IDC_PRINT_RES, shown);
        fw::DlgCheck(&d, "1024", false);
        fw::DlgPress(&d, "OK");
    });
    Command(ID_FILE_PRINT_OPTION);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(shown, "150");
    EXPECT_EQ(Option("PrintSheetFrame"), 1);
    EXPECT_EQ(Option("PrintPartNum"), 0);
    EXPECT_EQ(Option("PrintPartName"), 1);
    EXPECT_EQ(Option("Print058"), 0);
    EXPECT_EQ(Option("PrintRes"), 0);

    // Cancel writes nothing.
    SetOption("PrintRes", 77);
    CDialog::SetModalHook([&](CDialog& d) {
        if (!d.GetDlgItem(IDC_PRINT_RES)) return;
        fw::DlgCheck(&d, "1025", true);
        fw::DlgPress(&d, "Cancel");
    });
    Command(ID_FILE_PRINT_OPTION);
    EXPECT_EQ(Option("PrintRes"), 77);
}

// --- export commands -------------------------------------------------------------------

TEST_F(PrintExportTest, ExportCommandsAskForTheTargetAndWriteIt) {
    MakeFixture();
    struct Case {
        UINT command;
        const char* file;
        const char* title;
        size_t size;
    } cases[] = {
        {ID_FILE_EXPORT_BMP, "out.bmp", "出力先ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ名の設定", 62 + 80 * 400},
        {ID_FILE_EXPORT_BID, "out.bid", "出力先BIDﾌｧｲﾙ名の設定", 32 + 80 * 400},
    };
    for (const Case& c : cases) {
        fw::QueueFileDialogAnswer((dir / c.file).string());
        Command(c.command);
        const auto log = fw::TakeFileDialogLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_FALSE(log[0].open);
        EXPECT_EQ(log[0].title, c.title); // a resource text, as the dialog is given it
        EXPECT_EQ(fs::file_size(dir / c.file), c.size) << c.file;
    }
    EXPECT_TRUE(boxes.empty());
}

// The target may not be written (a read-only file) or its folder takes no
// new file: the export fails, says so, and the file that was there keeps
// its bytes; nothing else is left in the folder.
TEST_F(PrintExportTest, FailedExportLeavesTheExistingFileAndSaysSo) {
    MakeFixture();
    struct Target {
        fs::path folder;
        std::string name;
        bool lockFolder;
    };
    std::vector<Target> targets = {
        {dir / "read-only", "sheet", false},
        {dir / "locked", "sheet", true},
    };
    for (const Target& t : targets) {
        for (UINT command : {ID_FILE_EXPORT_BMP, ID_FILE_EXPORT_BID}) {
            const bool bmp = command == ID_FILE_EXPORT_BMP;
            const fs::path target = t.folder / (t.name + (bmp ? ".bmp" : ".bid"));
            fs::create_directories(t.folder);
            fs::permissions(t.folder, fs::perms::owner_all, fs::perm_options::add);
            std::ofstream(target, std::ios::binary) << "old picture";
            if (!t.lockFolder) fs::permissions(target, fs::perms::owner_read);
            if (t.lockFolder) {
                fs::permissions(t.folder, fs::perms::owner_read | fs::perms::owner_exec);
                // A user who may write anyway (root) cannot have this failure.
                if (access(t.folder.c_str(), W_OK) == 0) continue;
            }
            boxes.clear();
            fw::QueueFileDialogAnswer(target.string());
            fw::QueueMessageBoxAnswer(IDYES); // replace the existing file
            Command(command);
            EXPECT_EQ(boxes,
                      std::vector<std::string>{fw::Utf8ToCp932(
                          bmp ? "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ出力に失敗しました" : "BIDﾌｧｲﾙ出力に失敗しました")})
                << target;
            const Bytes kept = ReadFile(target);
            EXPECT_EQ(std::string(kept.begin(), kept.end()), "old picture") << target;
            for (const fs::directory_entry& e : fs::directory_iterator(t.folder))
                EXPECT_NE(e.path().extension(), ".tmp") << e.path();
        }
    }
    // The temporary file is made but cannot replace the target (a folder):
    // it is removed again.
    const fs::path folderTarget = dir / "taken.bmp";
    fs::create_directories(folderTarget / "inside");
    EXPECT_EQ(view->WriteBitmapFile(folderTarget.string().c_str()), 0);
    EXPECT_EQ(view->WriteBidFile(folderTarget.string().c_str()), 0);
    EXPECT_TRUE(fs::exists(folderTarget / "inside"));
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

// Output switches the screen's settings only while it runs.
TEST_F(PrintExportTest, OutputLeavesTheScreenAsItWas) {
    MakeFixture();
    view->SetZoom(1);
    doc->UpdateAllViews(nullptr);
    PelkViewEnv& env = ThePelkViewEnv();
    PelkDrawEnv& draw = ThePelkDrawEnv();
    SetOption("PrintPartNum", 0);
    const std::vector<std::uint32_t> before = ViewPixels();

    view->BeginOutput();
    EXPECT_EQ(view->m_nZoomLevel, 0);
    EXPECT_EQ(view->m_nZoomDen, 1);
    EXPECT_FALSE(env.m_bDisplayGrid);
    EXPECT_FALSE(env.m_bDisplayPartFrame);
    EXPECT_FALSE(draw.m_bShowPartNumber);
    EXPECT_TRUE(draw.m_bShowPartName);
    view->EndOutput();

    fw::QueueFileDialogAnswer((dir / "a.bmp").string());
    Command(ID_FILE_EXPORT_BMP);

    ASSERT_GT(doc->SelectObjectsInRect(CRect(90, 90, 310, 260)), 0);
    Command(ID_EDIT_COPY_BITMAP);
    ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    doc->FinishEdit();
    Printer printer(300, 1400, 1000);
    CPrintInfo info;
    view->OnBeginPrinting(&printer.dc, &info);
    view->OnPrint(&printer.dc, &info);

    EXPECT_EQ(view->m_nZoomLevel, 1);
    EXPECT_EQ(view->m_nZoomNum, 1);
    EXPECT_EQ(view->m_nZoomDen, 2);
    EXPECT_TRUE(env.m_bDisplayGrid);
    EXPECT_TRUE(env.m_bDisplayPartFrame);
    EXPECT_TRUE(draw.m_bShowPartNumber);
    EXPECT_TRUE(draw.m_bShowPartName);
    EXPECT_EQ(ViewPixels(), before);
}

} // namespace
