// The image chain in the whole program, driven by scripts on the headless
// host: a saved schematic BMPIN -> CNTRST -> BMPOUT with CNTRST also feeding
// HIST, the files chosen in the BMPIN and BMPOUT dialogs, the analysis run
// by the built netlist generator, and the three monitors opened.  The test
// looks at the file BMPOUT wrote (byte for byte against the contrast curve
// computed here), the histogram and the screenshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "fw/dlg/dlg.h"
#include "fw/script/FwScriptTarget.h"
#include "fw/wnd/wnd.h"
#include "platform/gfx/gfx.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "signals/image/ImageParaDialogs.h"
#include "signals/image/ImageViews.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BmpFixture.h"
#include "tests/support/BuiltGenerator.h"
#include "tests/support/PngPicture.h"
#include "tests/support/SchematicBuilder.h"

namespace {

namespace fs = std::filesystem;
using testkit::Rgb;

constexpr int kWidth = 121, kHeight = 80; // odd: rows padded from 363 to 364 bytes

// The contrast curve from its definition, truncated to the byte stored.
std::uint8_t Contrast(std::uint8_t byte) {
    const double v = byte;
    const double r =
        v <= 127.5 ? 2.0 * v * v / 255.0 : 127.5 * (1.0 + std::sqrt((2.0 * v - 255.0) / 255.0));
    return static_cast<std::uint8_t>(std::min(r, 255.0));
}

// Red in seven bands of 0, 42, ..., 255 (so both ends of the histogram are
// filled), green a vertical ramp, blue the complement of red.
std::vector<Rgb> Fixture() {
    std::vector<Rgb> px;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto r = static_cast<std::uint8_t>(255 * std::min(6, x / 18) / 6);
            px.push_back({r, static_cast<std::uint8_t>(255 * y / (kHeight - 1)),
                          static_cast<std::uint8_t>(255 - r)});
        }
    return px;
}

std::vector<Rgb> Contrasted(std::vector<Rgb> px) {
    for (Rgb& p : px)
        p = {Contrast(p.r), Contrast(p.g), Contrast(p.b)};
    return px;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

template <class View> View* FindView(CPelkDoc* doc) {
    for (POSITION pos = doc->GetFirstViewPosition(); pos;)
        if (auto* v = dynamic_cast<View*>(doc->GetNextView(pos))) return v;
    return nullptr;
}

// The placed parts of the document, by parts number.
std::map<std::string, CPelkPart*> Parts(CPelkDoc& doc) {
    std::map<std::string, CPelkPart*> parts;
    auto note = [&](CPelkObj* o) {
        if (auto* p = dynamic_cast<CPelkPart*>(o)) parts[p->m_pszPartNumber.str()] = p;
    };
    for (int i = 0; PelkObjList* list = doc.GetLevelList(i); ++i)
        for (CPelkObj* o : *list)
            note(o);
    for (CPelkObj* o : doc.GetFloatingList())
        note(o);
    return parts;
}

// The connection point of the part's output pin O (the library may write
// it with a sign before it).
bool OutputPin(const CPelkPart& part, CPoint& at) {
    const auto* entry = static_cast<const CPartIndex*>(part.m_pLibEntry);
    for (int k = 0; entry && k < entry->GetPinCount(); ++k) {
        const char* pin = entry->GetPinNumber(k, 0);
        if (pin && (*pin == '+' || *pin == '-')) ++pin;
        if (pin && std::string(pin) == "O") return part.GetPinPosition(k, at) != 0;
    }
    return false;
}

class ImageChainScript : public testkit::AppFixture {
  protected:
    ImageChainScript() : AppFixture("image_app") {}

    void SetUp() override {
        AppFixture::SetUp();
        // The program and the netlist generator read the library from here.
        std::ofstream(ini, std::ios::binary)
            << "[Library]\r\nLIB0=" << VELMORA_BINARY_DIR << "/bin/VMCMP1.LIB\r\n"
            << "[Option]\r\nUseCrossCursor=0\r\n";
        fw::InstallFileDialogs();
        // The program's fonts, so that the screenshots show what a user sees.
        fw::SetFontEngine(platform::MakeFreeTypeFontEngine());
        testkit::WriteBytes(dir / "in.bmp", testkit::Bmp24(kWidth, kHeight, Fixture()));
    }
    void TearDown() override {
        AppFixture::TearDown();
        fw::SetFontEngine(nullptr);
    }

    // BI -> C -> BO and C -> H, saved as chain.VL2; with paths, the BMPIN
    // and BMPOUT parts name those files.
    void BuildSchematic(const std::string& inPath = "", const std::string& outPath = "") {
        testkit::SchematicBuilder b;
        bi = b.Place("BMPIN", 0, 0);
        c = b.Place("CNTRST", 1, 0);
        bo = b.Place("BMPOUT", 2, 0);
        h = b.Place("HIST", 2, 1);
        b.Wire(bi, c);
        b.Wire(c, bo);
        b.Wire(c, h);
        // The two wires out of C overlap from its output to the first wire's
        // end; where the second turns down to H they need a junction.  The
        // builder takes its lanes 10 units apart from 20 units right of the
        // output, and this is its third wire.
        std::map<std::string, CPelkPart*> parts = Parts(b.Doc());
        CPoint out;
        ASSERT_TRUE(parts.count(c.str()) && OutputPin(*parts[c.str()], out));
        for (const auto& [no, part] : parts)
            centre[no] = part->GetBoundRect().CenterPoint();
        auto* junction = new CPelkJunc;
        junction->SetPosition(CPoint(out.x + 40, out.y));
        ASSERT_EQ(b.Doc().AddNewObject(junction), 1);
        b.Doc().FinishEdit();
        ParamStore& store = b.Doc().m_params;
        auto name = [&](const char* keyword, const CString& no, int array, const std::string& p) {
            if (p.empty()) return;
            const int r = store.FindArrayEntry(keyword, no);
            *store.String(keyword, r, 0) = no;
            *store.String(keyword, r, array) = p.c_str();
        };
        name("BMPIN", bi, 1, inPath);
        name("BMPOUT", bo, 2, outPath);
        ASSERT_TRUE(b.Save((dir / "chain.VL2").string()));
    }

    // The program started on the schematic, not yet running.
    void MakeAppOn() {
        MakeApp();
        schematicArg = (dir / "chain.VL2").string();
        const char* args[] = {"velmora", schematicArg.c_str()};
        app->SetCommandLine(2, args);
    }

    // The message loop as CWinApp::Run has it, except that the windows stay
    // when a script ends, so that the next one goes on from there.
    int Loop() {
        if (!started) {
            started = true;
            if (!app->InitInstance()) return 1;
        }
        for (;;) {
            MSG msg;
            while (fw::PeekMessage(msg)) {
                if (msg.message == WM_QUIT) return 0;
                fw::ProcessMessage(msg);
            }
            fw::RunIdle();
            if (!fw::WaitForWork()) return 0;
        }
    }

    // Runs the script text; @DIR@ stands for the test's folder and @name@
    // for the centre of the part `name` on the sheet.
    int RunScript(const std::string& name, std::string text) {
        for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
            text.replace(at, 5, dir.string());
        for (const auto& [no, p] : centre) {
            const std::string tag = "@" + no + "@";
            for (size_t at; (at = text.find(tag)) != std::string::npos;)
                text.replace(at, tag.size(), std::to_string(p.x) + " " + std::to_string(p.y));
        }
        const fs::path path = dir / (name + ".vls");
        std::ofstream(path, std::ios::binary) << "log " << (dir / (name + ".log")).string() << "\n"
                                              << text;
        auto writer = [](const fw::Surface& s, const std::string& p) {
            std::string err;
            return platform::WritePng(s, p, &err) ? std::string() : err;
        };
        return fw::script::RunScriptFile(path.string(), writer, [this] { return Loop(); });
    }
    std::string Log(const std::string& name) { return ReadText(dir / (name + ".log")); }

    // The schematic's frame comes to the front, so that clicks go to it.
    void ActivateSchematic() {
        ASSERT_NE(app->m_pSchematicView, nullptr);
        app->m_pSchematicView->GetParentFrame()->ActivateFrame();
        fw::PumpUntilIdle();
    }

    CPelkDoc* Doc() { return app->SchematicDocument(); }

    // Where the view's client point is on the screen.
    static CPoint ScreenOf(CWnd* view, int x, int y) {
        POINT o{x, y};
        view->ClientToScreen(&o);
        return CPoint(o.x, o.y);
    }

    // The image as the screenshot shows it from the view's top-left corner.
    static void ExpectShown(const testkit::PngPicture& shot, CWnd* view,
                            const std::vector<Rgb>& image) {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgb& p = image[static_cast<size_t>(y) * kWidth + x];
                const CPoint s = ScreenOf(view, x, y);
                wrong += shot.At(s.x, s.y) != (std::uint32_t(p.r) << 16 | p.g << 8 | p.b);
            }
        EXPECT_EQ(wrong, 0);
    }

    // The screen rectangles of the BMPIN or BMPOUT dialog and of its path
    // field, noted when the dialog opens.
    struct SeenDialog {
        CRect box, path;
    };
    void NoteImageDialogs() {
        CDialog::SetModalHook([this](CDialog& dlg) {
            if (!dynamic_cast<CImageFilePara*>(&dlg)) return;
            SeenDialog seen;
            dlg.GetWindowRect(&seen.box);
            if (CWnd* path = dlg.GetDlgItem(1060)) path->GetWindowRect(&seen.path);
            dialogs.push_back(seen);
        });
    }
    // The dialog in the screenshot: its face where the schematic is black,
    // and the chosen path written in its path field.
    void ExpectDialogShown(const std::string& png, const SeenDialog& seen) {
        testkit::PngPicture shot;
        ASSERT_TRUE(shot.Load((dir / png).string()));
        const std::uint32_t face = shot.At(seen.box.left + 6, seen.box.bottom - 6);
        for (int shift : {0, 8, 16})
            EXPECT_GT((face >> shift) & 0xFF, 0xA0u) << png;
        int ink = 0;
        for (int y = seen.path.top + 2; y < seen.path.bottom - 2; ++y)
            for (int x = seen.path.left + 2; x < seen.path.right - 2; ++x)
                ink += (shot.At(x, y) & 0xC0C0C0) == 0; // every channel below 0x40
        EXPECT_GT(ink, 100) << png;
    }

    CString bi, c, bo, h;
    std::vector<SeenDialog> dialogs;
    std::map<std::string, CPoint> centre;
    std::string schematicArg;
    bool started = false;
};

TEST_F(ImageChainScript, ContrastChainWritesShowsAndCountsTheImage) {
    BuildSchematic();
    MakeAppOn();
    testkit::BuiltGenerator generator;
    NoteImageDialogs();

    // 1. The BMPIN file, chosen in its dialog (the part attribute dialog is
    //    left with Cancel), the analysis, then the BMPIN monitor.
    ASSERT_EQ(RunScript("bmpin", "click @" + bi.str() +
                                     "@\n"
                                     "key Ctrl+A\n"
                                     "dlg-press 1055\n"
                                     "answer-file @DIR@/in.bmp\n"
                                     "dlg-press 1058\n"
                                     "screenshot @DIR@/bmpin_dialog.png\n"
                                     "dlg-press OK\n"
                                     "dlg-press Cancel\n"
                                     "menu View>Refresh View\n"
                                     "menu Window>Open a Monitor\n"
                                     "screenshot @DIR@/bmpin_monitor.png\n"),
              0)
        << Log("bmpin");
    ParamStore& store = Doc()->m_params;
    ASSERT_EQ(store.GetCount("BMPIN"), 1);
    EXPECT_EQ(store.String("BMPIN", 0, 1)->str(), (dir / "in.bmp").string());
    // The path is kept by the schematic file: a change of parameters only.
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->m_bParamsOnlyModified, 1);
    // The analysis linked the chain.
    EXPECT_EQ(*store.String("CNTRST", store.FindRecord("CNTRST", c), 1), bi);
    EXPECT_EQ(*store.String("BMPOUT", store.FindRecord("BMPOUT", bo), 1), c);
    EXPECT_EQ(*store.String("HIST", store.FindRecord("HIST", h), 1), c);
    ASSERT_EQ(dialogs.size(), 1u);
    ExpectDialogShown("bmpin_dialog.png", dialogs[0]);
    auto* bmpIn = FindView<CBmpInView>(Doc());
    ASSERT_NE(bmpIn, nullptr);
    {
        testkit::PngPicture shot;
        ASSERT_TRUE(shot.Load((dir / "bmpin_monitor.png").string()));
        ExpectShown(shot, bmpIn, Fixture());
    }

    // 2. The BMPOUT file, then its monitor: the file is written (it did not
    //    exist) and shown as read back.
    ActivateSchematic();
    ASSERT_EQ(RunScript("bmpout", "click @" + bo.str() +
                                      "@\n"
                                      "key Ctrl+A\n"
                                      "dlg-press 1055\n"
                                      "answer-file @DIR@/out.bmp\n"
                                      "dlg-press 1058\n"
                                      "screenshot @DIR@/bmpout_dialog.png\n"
                                      "dlg-press OK\n"
                                      "dlg-press Cancel\n"
                                      "menu Window>Open a Monitor\n"
                                      "idle\n"
                                      "screenshot @DIR@/bmpout_monitor.png\n"),
              0)
        << Log("bmpout");
    EXPECT_EQ(testkit::ReadBytes(dir / "out.bmp"),
              testkit::Bmp24(kWidth, kHeight, Contrasted(Fixture())));
    ASSERT_EQ(dialogs.size(), 2u);
    ExpectDialogShown("bmpout_dialog.png", dialogs[1]);
    auto* bmpOut = FindView<CBmpOutView>(Doc());
    ASSERT_NE(bmpOut, nullptr);
    {
        testkit::PngPicture shot;
        ASSERT_TRUE(shot.Load((dir / "bmpout_monitor.png").string()));
        ExpectShown(shot, bmpOut, Contrasted(Fixture()));
    }

    // 3. The histogram of the red plane after the curve.
    ActivateSchematic();
    ASSERT_EQ(RunScript("hist", "click @" + h.str() +
                                    "@\n"
                                    "menu Window>Open a Monitor\n"
                                    "idle\n"
                                    "screenshot @DIR@/hist_monitor.png\n"),
              0)
        << Log("hist");
    auto* hist = FindView<CHistView>(Doc());
    ASSERT_NE(hist, nullptr);
    std::vector<int> counts(256, 0);
    for (const Rgb& p : Contrasted(Fixture()))
        ++counts[p.r];
    EXPECT_EQ(std::vector<int>(hist->m_histogram, hist->m_histogram + 256), counts);
    ASSERT_GT(counts[0], 0);
    ASSERT_GT(counts[255], 0);
    {
        // A bin of n counts rises trunc(n / 51.2) pixels above the axis at
        // (50, 130), 2 pixels a bin: the first and last bins included.
        testkit::PngPicture shot;
        ASSERT_TRUE(shot.Load((dir / "hist_monitor.png").string()));
        for (int bin : {0, 56, 255}) {
            const int bar = static_cast<int>(counts[bin] * 100 / 20 / 256.0);
            ASSERT_GE(bar, 2) << bin;
            const CPoint top = ScreenOf(hist, 50 + 2 * bin, 130 - bar + 1);
            const CPoint above = ScreenOf(hist, 50 + 2 * bin, 130 - bar - 1);
            EXPECT_EQ(shot.At(top.x, top.y), 0x0000FFu) << bin;
            EXPECT_NE(shot.At(above.x, above.y), 0x0000FFu) << bin;
        }
    }

    // 4. A smaller picture in the same file: the histogram counts its six
    //    pixels and nothing left over from the larger one.
    const std::vector<Rgb> small = {{0, 0, 0},   {64, 0, 0},  {64, 0, 0},
                                    {200, 0, 0}, {255, 0, 0}, {255, 0, 0}};
    testkit::WriteBytes(dir / "in.bmp", testkit::Bmp24(3, 2, small));
    ActivateSchematic();
    ASSERT_EQ(RunScript("refresh", "menu View>Refresh View\nidle\n"), 0) << Log("refresh");
    hist->GetParentFrame()->ActivateFrame();
    fw::PumpUntilIdle();
    std::vector<int> smallCounts(256, 0);
    smallCounts[0] = 1;
    smallCounts[32] = 2;  // 2 x 64^2 / 255 = 32.1
    smallCounts[223] = 1; // 127.5 x (1 + sqrt(145 / 255)) = 223.6
    smallCounts[255] = 2;
    EXPECT_EQ(std::vector<int>(hist->m_histogram, hist->m_histogram + 256), smallCounts);
}

// BMPOUT never writes over a file its own chain reads; the box that says so
// comes once, not again at the repaints that follow.
TEST_F(ImageChainScript, BmpOutNeverWritesOverItsOwnInput) {
    const std::vector<std::uint8_t> input = testkit::ReadBytes(dir / "in.bmp");
    // The same file, spelt in other letter case as a Windows schematic may.
    BuildSchematic((dir / "in.bmp").string(), (dir / "." / "IN.BMP").string());
    MakeAppOn();
    testkit::BuiltGenerator generator;
    ASSERT_EQ(RunScript("own_input", "click @" + bo.str() +
                                         "@\n"
                                         "menu Window>Open a Monitor\n"
                                         "idle\n"
                                         "expect-box Output file of " +
                                         bo.str() +
                                         " is an input file of its image chain!!\n"
                                         "screenshot @DIR@/own_input.png\n"
                                         "menu Window>Open a Monitor\n"
                                         "idle\n"),
              0)
        << Log("own_input");
    EXPECT_EQ(testkit::ReadBytes(dir / "in.bmp"), input);
    EXPECT_EQ(Count(Log("own_input"), "is an input file"), 1) << Log("own_input");
}

// A file that is there already is replaced only when the user says so,
// asked once after the paint.
TEST_F(ImageChainScript, BmpOutAsksOnceBeforeReplacingAFileThatIsThere) {
    const std::vector<std::uint8_t> old = testkit::Bmp24(1, 1, {{1, 2, 3}});
    testkit::WriteBytes(dir / "old.bmp", old);
    BuildSchematic((dir / "in.bmp").string(), (dir / "old.bmp").string());
    MakeAppOn();
    testkit::BuiltGenerator generator;
    // No answer queued: the box's default button, No, keeps the file; a
    // refresh asks again and Yes replaces it; later paints write without a
    // question.
    ASSERT_EQ(RunScript("replace", "click @" + bo.str() +
                                       "@\n"
                                       "menu Window>Open a Monitor\n"
                                       "idle\n"
                                       "expect-box old.bmp already exists.\n"
                                       "screenshot @DIR@/kept.png\n"),
              0)
        << Log("replace");
    EXPECT_EQ(testkit::ReadBytes(dir / "old.bmp"), old);
    ActivateSchematic();
    ASSERT_EQ(RunScript("replace_yes", "answer-box Yes\n"
                                       "menu View>Refresh View\n"
                                       "idle\n"
                                       "expect-box old.bmp already exists.\n"
                                       "menu View>Refresh View\n"
                                       "idle\n"),
              0)
        << Log("replace_yes");
    EXPECT_EQ(testkit::ReadBytes(dir / "old.bmp"),
              testkit::Bmp24(kWidth, kHeight, Contrasted(Fixture())));
    // One question in each script: the later paints asked nothing.
    EXPECT_EQ(Count(Log("replace"), "already exists"), 1) << Log("replace");
    EXPECT_EQ(Count(Log("replace_yes"), "already exists"), 1) << Log("replace_yes");
}

} // namespace
