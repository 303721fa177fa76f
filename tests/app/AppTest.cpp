// The application shell on the headless host: start-up, the one-schematic
// rule through menus and accelerators, the registered schematic view and the
// titles of monitor frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ChildFrm.h"
#include "app/MainFrm.h"
#include "app/PelkApp.h"
#include "app/ShellWnds.h"
#include "editor/PelkView.h"
#include "editor/SheetDialogs.h"
#include "fw/core/clipboard.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/Automation.h"
#include "fw/wnd/wnd.h"
#include "library/Library.h"
#include "res/Resources.h"
#include "schematic/PartDispatch.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "schematic/PelkPart.h"

namespace fs = std::filesystem;

namespace {

// Compared character for character with the first box, so the CR LF pairs and the two blanks
// before each break and at the end are part of what is tested.
const char* kOneSchematic = "ONLY ONE schematic can be edited.  \r\n\r\nPlease close current "
                            "schematic.  \r\n\r\nand re-open new schematic.  ";

// Gives each test a headless desktop, an empty folder of its own and a record of the boxes and
// file dialogs raised. SetUp makes no program: a test calls Start first, and Main, Documents and
// SelectPart work on the program that makes. A test that needs two starts calls TearDown and SetUp
// itself in between.
class AppTest : public ::testing::Test {
  protected:
    // The host is set before any program exists, because windows, keys and the clock work on it.
    // The folder name carries the process id, so test processes running side by side don't empty
    // each other's folder.
    void SetUp() override {
        fw::SetUiThread();
        fw::SetHost(&host);
        fw::ResetQuit();
        RegisterProgramResources();
        dir = fs::temp_directory_path() / ("app_test_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ini = (dir / "VELMORA.INI").string();
        boxes.clear();
        dialogs = 0;
        fw::InstallMessageBoxes();
        fw::SetMessageBoxAutoAnswer(false);
        fw::ClearMessageBoxAnswers();
        // Each text is recorded before the answer is given. Just the Yes/No/Cancel type gets No; a
        // plain Yes/No box would get IDOK, so a test that meets one sets its own presenter.
        fw::SetMessageBoxPresenter([this](const fw::MessageBoxRecord& box) {
            boxes.push_back(box.text);
            // The save prompt: do not save.
            return (box.type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDNO : IDOK;
        });
        // Counts the dialog and returns false, which stands for a cancel. A test that wants a file
        // chosen installs a hook that fills in the name and returns true.
        fw::SetFileDialogHook([this](fw::FileDialogRequest&) {
            ++dialogs;
            return false;
        });
    }
    // Windows go first, then the messages they left are handled, then the program object goes, all
    // while the host is still set. The list is read afresh on each turn because destroying one
    // window may take others with it. The presenter and the file dialog hook hold this fixture's
    // address, so they are removed before it ends.
    void TearDown() override {
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
        app.reset();
        fw::SetMessageBoxPresenter(nullptr);
        fw::SetFileDialogHook(nullptr);
        fw::ResetQuit();
        fw::SetHost(nullptr);
        fs::remove_all(dir);
    }
    // Starts the program with an INI whose library list is libs.
    bool Start(const std::string& libs, std::vector<const char*> args = {}) {
        // The stream is a temporary, so the file is closed and complete before the program is told
        // of it. An earlier INI is overwritten. Each entry in libs brings its own line end.
        std::ofstream(ini) << "[Library]\r\n" << libs;
        app = std::make_unique<CPelkApp>();
        app->UseIniFile(ini.c_str());
        // The program name takes place 0, as in a real argument list, so the caller passes just
        // the arguments after it. The pointers are handed on as they are: a caller's strings must
        // live until Start returns.
        args.insert(args.begin(), "velmora");
        app->SetCommandLine(static_cast<int>(args.size()), args.data());
        // The result is kept and returned after the pump, so messages posted during start-up are
        // handled whether or not it succeeded. A test can look at windows and boxes straight after
        // Start.
        BOOL ok = app->InitInstance();
        fw::PumpUntilIdle();
        return ok;
    }
    std::string StandardLibrary() {
        return std::string("LIB0=") + VELMORA_SOURCE_DIR + "/library/VMCMP1.ZPT\r\n";
    }
    // The cast is unchecked and app is dereferenced, so this holds only between a Start that made
    // the main window and the end of the program.
    CMainFrame* Main() { return static_cast<CMainFrame*>(app->m_pMainWnd); }
    int Documents() { return app->GetOpenDocumentCount(); }
    static CString Title(CWnd* w) {
        CString t;
        w->GetWindowText(t);
        return t;
    }
    // Selects a new part of the type in the schematic.
    void SelectPart(const char* type, const char* number) {
        CPelkDoc* doc = app->SchematicDocument();
        if (doc->m_nEditState != 0) doc->FinishEdit();
        auto* part = new CPelkPart;
        part->m_pszPartName = type;
        part->m_pszPartNumber = number;
        ASSERT_EQ(doc->AddNewObject(part), 1);
    }

    // Members are destroyed in reverse order, so with the host declared first it outlives the
    // program object even if TearDown did not get to release it.
    fw::HeadlessHost host{1024, 768};
    fs::path dir;
    std::string ini;
    std::unique_ptr<CPelkApp> app;
    std::vector<std::string> boxes;
    int dialogs = 0;
};

// At the first check neither folder holds the file, and the answer is still the path beside the
// program: the choice names a place even where nothing exists yet. Once the current folder has a
// readable file, that one wins.
TEST(IniChoice, CurrentDirectoryWhenReadableElseBesideTheProgram) {
    fs::path d = fs::temp_directory_path() / ("app_ini_" + std::to_string(::getpid()));
    fs::create_directories(d / "cwd");
    fs::create_directories(d / "bin");
    CString exe = (d / "bin" / "velmora").string().c_str();
    EXPECT_EQ(CPelkApp::ChooseIniFile((d / "cwd").string().c_str(), exe),
              (d / "bin" / "VELMORA.INI").string().c_str());
    std::ofstream((d / "cwd" / "VELMORA.INI").string()) << "[Option]\r\n";
    EXPECT_EQ(CPelkApp::ChooseIniFile((d / "cwd").string().c_str(), exe),
              (d / "cwd" / "VELMORA.INI").string().c_str());
    fs::remove_all(d);
}

// The 54 templates are one for the schematic at index 0 and 53 for monitors at 1 to 53. The order
// is checked at both ends, since the first place is the schematic's and HIST comes last.
TEST_F(AppTest, PlainStartLoadsLibrariesRegisters54TemplatesAndOpensASchematic) {
    ASSERT_TRUE(Start(StandardLibrary()));
    EXPECT_NE(app->m_pPartLibs[0], nullptr);
    EXPECT_EQ(app->m_pPartLibs[1], nullptr);
    EXPECT_NE(FindPart("BTWLPF"), nullptr);
    EXPECT_NE(app->m_pCommentRenderer, nullptr);
    EXPECT_TRUE(CSplashWnd::IsEnabled());

    // Registration order: the schematic first, then SIGGEN, GENER, FUNCABS ...
    std::vector<CDocTemplate*> list;
    // GetNextDocTemplate moves p on and leaves it null after the last template, so the loop has no
    // step of its own.
    for (POSITION p = app->GetFirstDocTemplatePosition(); p;)
        list.push_back(app->GetNextDocTemplate(p));
    // Stops the test on a wrong count, because the lines below index up to 53 without a further
    // check.
    ASSERT_EQ(list.size(), 54u);
    EXPECT_EQ(list[0], app->SchematicTemplate());
    EXPECT_EQ(list[0]->m_pViewClass, RUNTIME_CLASS(CPelkView));
    EXPECT_EQ(list[0]->GetResourceID(), IDR_PELKTYPE);
    EXPECT_EQ(list[1], app->TemplateOfPartType("SIGGEN"));
    EXPECT_EQ(list[2], app->TemplateOfPartType("GENER"));
    EXPECT_EQ(list[53], app->TemplateOfPartType("HIST"));
    // Every monitor template has the view class its part type's folder
    // registered at start-up.
    for (const PartDispatchEntry& d : PartDispatchTable()) {
        // Types without a monitor have no template, so looking up the view class of one would
        // dereference null. CNTRST, checked after the loop, is such a type.
        if (!d.HasMonitor()) continue;
        const CRuntimeClass* view = MonitorViewClass(d.Keyword());
        EXPECT_NE(view, nullptr) << d.Keyword();
        EXPECT_EQ(app->TemplateOfPartType(d.Keyword())->m_pViewClass, view) << d.Keyword();
    }
    EXPECT_EQ(app->TemplateOfPartType("CNTRST"), nullptr);
    // Starts at 1 to pass over the schematic's template, which has its own resource. The monitor
    // templates share one resource and carry no document strings.
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->GetResourceID(), IDR_MONITOR);
        EXPECT_TRUE(list[i]->m_strDocStrings.IsEmpty());
    }

    // The shell command made the one schematic; the caption is the product line.
    EXPECT_EQ(Documents(), 1);
    ASSERT_NE(app->m_pSchematicView, nullptr);
    EXPECT_EQ(app->SchematicDocument(), app->m_pSchematicView->GetDocument());
    // rfind with start position 0 can match at the beginning alone, so this is a "starts with"
    // check and whatever follows the product name is left open.
    EXPECT_EQ(std::string(Title(Main())).rfind("Velmora Ulvet Edition", 0), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppTest, LibraryFailureIsReportedOnAPlainStartOnly) {
    const std::string missing = "LIB0=" + (dir / "NOSUCH.LIB").string() + "\r\n";
    ASSERT_TRUE(Start(missing));
    EXPECT_FALSE(boxes.empty());
    EXPECT_TRUE(CSplashWnd::IsEnabled());
    // Ends the first program and prepares a fresh desktop by hand. SetUp also empties boxes, so
    // the loop at the end sees just what the second start raised.
    TearDown();
    SetUp();
    // A file on the command line: no splash, no library message; a file that
    // cannot be opened ends start-up.
    // (A relative name: the framework reads an argument that starts with '/'
    // as a flag.)
    std::string file = "no_such_schematic_here.VL2";
    // The library is missing here too, so the absence of a message about it comes from the file
    // argument and not from a good library list. Other boxes may appear; just those naming NOSUCH
    // fail the test.
    EXPECT_FALSE(Start("LIB0=" + (dir / "NOSUCH.LIB").string() + "\r\n", {file.c_str()}));
    EXPECT_FALSE(CSplashWnd::IsEnabled());
    for (const std::string& b : boxes)
        EXPECT_EQ(b.find("NOSUCH"), std::string::npos) << b;
}

// The demo opened while its library is missing shows without its parts;
// File > Save over it asks first (No by default) and leaves it whole.
TEST_F(AppTest, SaveOverAFileWhosePartsWereDroppedAsksFirst) {
    // Works on a copy, so a save that went through by mistake would damage the copy and not the
    // example that other tests may read.
    const fs::path demo = dir / "demo.VL2";
    fs::copy_file(fs::path(VELMORA_SOURCE_DIR) / "examples" / "demo.VL2", demo);
    // Made relative to the current folder so that it does not begin with '/', which would turn the
    // argument into a flag.
    const std::string arg = fs::relative(demo).string();
    ASSERT_TRUE(Start("LIB0=" + (dir / "NOSUCH.LIB").string() + "\r\n", {arg.c_str()}));
    CPelkDoc* doc = app->SchematicDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_bLoadIncomplete, 1);
    std::vector<fw::MessageBoxRecord> asked;
    // Answers with the default button: No where the second button is the default, otherwise Yes.
    // If the box lost its No default, the answer would become Yes, the save would run and the size
    // check below could catch it.
    fw::SetMessageBoxPresenter([&](const fw::MessageBoxRecord& box) {
        asked.push_back(box);
        return (box.type & MB_DEFMASK) == MB_DEFBUTTON2 ? IDNO : IDYES;
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_SAVE_SCHEMATIC);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find("did not load completely"), std::string::npos);
    EXPECT_EQ(asked[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    // The byte size of the example as copied. Together with the flag still being 1 it shows that a
    // refused save neither writes the file nor marks the document as complete.
    EXPECT_EQ(fs::file_size(demo), 5120u);
    EXPECT_EQ(doc->m_bLoadIncomplete, 1);
}

// A settings file that cannot be read is named at start-up with the reason,
// not taken silently for one without libraries.
TEST_F(AppTest, UnreadableSettingsFileIsReportedAtStartUp) {
    const std::string list = "[Library]\r\nLIB0=VMCMP1.ZPT\r\n";
    // Each case spoils the settings file in one way and names the reason expected. The oversized
    // one is the 28 bytes of list plus 4,194,304 semicolons, 4,194,332 bytes in all, so it passes
    // 4 MiB by just 28. The byte order mark is the three-byte UTF-8 one.
    struct Case {
        const char* reason;
        std::string bytes; // empty: the INI is a folder
    } cases[] = {
        {"it is not a file", ""},
        {"it is larger than 4 MiB", list + std::string(4 * 1024 * 1024, ';')},
        {"it begins with a byte order mark", "\xEF\xBB\xBF" + list},
        {"its lines end with CR alone", "[Library]\rLIB0=VMCMP1.ZPT\r"},
    };
    for (const Case& c : cases) {
        // remove_all, not a plain file removal of an old INI, because the first case leaves a
        // folder under that name and the next one must write a file there.
        fs::remove_all(ini);
        if (c.bytes.empty())
            fs::create_directory(ini);
        else
            std::ofstream(ini, std::ios::binary) << c.bytes;
        boxes.clear();
        // Each case gets a program object of its own, since start-up is what is tested. The loop
        // therefore also closes the windows and drops the program at its end, in the same order as
        // TearDown.
        app = std::make_unique<CPelkApp>();
        app->UseIniFile(ini.c_str());
        const char* args[] = {"velmora"};
        app->SetCommandLine(1, args);
        // A settings file that cannot be read does not end start-up: the program reports it and
        // runs on without those settings.
        ASSERT_TRUE(app->InitInstance());
        fw::PumpUntilIdle();
        ASSERT_FALSE(boxes.empty()) << c.reason;
        EXPECT_EQ(boxes[0], "The settings file " + ini + " cannot be read: " + c.reason +
                                ".  \r\nIts part libraries and settings are not used.  ");
        while (!fw::TopLevelWindows().empty())
            fw::TopLevelWindows().back()->DestroyWindow();
        fw::PumpUntilIdle();
        app.reset();
    }
    // A missing file is a first start: every setting its default, no message.
    fs::remove_all(ini);
    EXPECT_TRUE(CPelkApp::IniFileProblem(ini.c_str()).IsEmpty());
    // The same list that was spoiled above, now written plainly, raises no problem. This shows
    // that the cases failed for their spoiling and not for the list itself.
    std::ofstream(ini, std::ios::binary) << list;
    EXPECT_TRUE(CPelkApp::IniFileProblem(ini.c_str()).IsEmpty());
}

// The layer dialog, the print options and the exports are reached from the
// schematic's menus.
TEST_F(AppTest, LayersPrintOptionsAndExportsAreOnTheMenus) {
    ASSERT_TRUE(Start(StandardLibrary()));
    CPelkView* view = app->m_pSchematicView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(fw::automation::MenuCommand("Settings>Layers"), "");
    fw::PumpUntilIdle();
    ASSERT_NE(view->m_pLayerDialog, nullptr);
    EXPECT_NE(view->m_pLayerDialog->m_hWnd, nullptr) << "the modeless layer dialog is open";
    std::vector<std::string> asked;
    // Stands in for the user at each modal dialog: notes the title and cancels, so the test does
    // not wait and no export is carried out. It refers to the local list asked, so it is removed
    // as soon as the menu commands are done.
    CDialog::SetModalHook([&](CDialog& d) {
        CString title;
        d.GetWindowText(title);
        asked.push_back(title.GetString());
        d.EndDialog(IDCANCEL);
    });
    for (const char* path :
         {"File>Print Options", "File>Export Bitmap File", "File>Export BID File"})
        EXPECT_EQ(fw::automation::MenuCommand(path), "") << path;
    CDialog::SetModalHook(nullptr);
    // The titles are written here in UTF-8 but the windows hold them in code page 932, so they are
    // converted before comparing. The vector also fixes the order, one dialog for each menu path.
    EXPECT_EQ(asked, (std::vector<std::string>{fw::Utf8ToCp932("印刷ｵﾌﾟｼｮﾝの設定"),
                                               fw::Utf8ToCp932("出力先ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ名の設定"),
                                               fw::Utf8ToCp932("出力先BIDﾌｧｲﾙ名の設定")}));
}

// What the program copied goes with it: no clipboard block outlives it.
TEST_F(AppTest, ClipboardBlocksAreFreedWhenTheProgramEnds) {
    ASSERT_TRUE(Start(StandardLibrary()));
    CPelkDoc* doc = app->SchematicDocument();
    auto* wire = new CPelkWire;
    wire->SetPosition(CPoint(100, 100));
    wire->SetEndPoint(CPoint(200, 100));
    // The new wire is what CopySelection then takes. The check that the format is available
    // matters: without it, the last line would pass even if nothing had ever been copied.
    ASSERT_EQ(doc->AddNewObject(wire), 1);
    doc->CopySelection(0);
    ASSERT_TRUE(IsClipboardFormatAvailable(PelkClipboardFormat()));
    // Closes the program inside the test, because the clipboard must be looked at after the
    // program object is gone. TearDown later finds no windows and an empty app, which its steps
    // allow.
    while (!fw::TopLevelWindows().empty())
        fw::TopLevelWindows().back()->DestroyWindow();
    fw::PumpUntilIdle();
    app.reset();
    EXPECT_FALSE(IsClipboardFormatAvailable(PelkClipboardFormat()));
}

TEST_F(AppTest, SplashGoesAfter1800MsOrAtAKeyThatStillReachesTheProgram) {
    ASSERT_TRUE(Start(StandardLibrary()));
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    // The time is the host's clock, moved by hand, so the limit is tested to the millisecond
    // without waiting: at 1799 the splash is still there, and one more makes 1800 and it goes.
    host.AdvanceClock(1799);
    fw::PumpUntilIdle();
    EXPECT_NE(CSplashWnd::Current(), nullptr);
    host.AdvanceClock(1);
    fw::PumpUntilIdle();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);

    TearDown();
    SetUp();
    ASSERT_TRUE(Start(StandardLibrary()));
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    host.KeyDown('N', fw::kModCtrl);
    fw::PumpUntilIdle();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    ASSERT_NE(app->SchematicDocument(), nullptr);
    // The start made the first untitled schematic, so the number 2 shows that the key both closed
    // the splash and was passed on as a command, and was not swallowed by it.
    EXPECT_EQ(app->SchematicDocument()->GetTitle(), "Untitled2") << "Ctrl+N was carried out";
}

// Every way to make or open a schematic keeps one schematic document.
struct RuleCase {
    // Two flags give the four ways: open chooses Open or New, accelerator chooses the key or the
    // menu command. The name becomes the last part of the test's name, so it must be unique and
    // made of letters, digits or underscores.
    const char* name;
    bool open;
    bool accelerator;
};

class OneSchematicRule : public AppTest, public ::testing::WithParamInterface<RuleCase> {
  protected:
    // Sends the command one of the four ways, then pumps, because a key press has to travel
    // through the message queue before the command it stands for is run.
    void Issue() {
        const RuleCase& c = GetParam();
        if (c.accelerator)
            host.KeyDown(c.open ? 'O' : 'N', fw::kModCtrl);
        else
            Main()->SendMessage(WM_COMMAND,
                                c.open ? ID_FILE_OPEN_SCHEMATIC : ID_FILE_NEW_SCHEMATIC);
        fw::PumpUntilIdle();
    }
};

TEST_P(OneSchematicRule, ModifiedSchematicIsClosedAfterTheMessageAndNothingOpens) {
    ASSERT_TRUE(Start(StandardLibrary()));
    CPelkDoc* doc = app->SchematicDocument();
    doc->SetModifiedFlag(TRUE);
    boxes.clear();
    Issue();
    ASSERT_FALSE(boxes.empty());
    // Just the first box is compared, since the save prompt may follow it. The fixture answers
    // that with No, which lets the modified document close without a file.
    EXPECT_EQ(boxes.front(), kOneSchematic);
    EXPECT_EQ(Documents(), 0);
    // No file dialog appears even for Open: the command stops after closing the schematic, and the
    // user has to give it again.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(app->m_pSchematicView, nullptr);
}

TEST_P(OneSchematicRule, UnmodifiedSchematicIsReplaced) {
    ASSERT_TRUE(Start(StandardLibrary()));
    boxes.clear();
    Issue();
    EXPECT_TRUE(boxes.empty());
    // The old schematic is closed before the new one comes. With Open the cancelled dialog
    // therefore leaves no document, while New leaves one whose title has moved on to number 2.
    if (GetParam().open) {
        EXPECT_EQ(dialogs, 1); // the open dialog, cancelled here
        EXPECT_EQ(Documents(), 0);
    } else {
        EXPECT_EQ(Documents(), 1);
        ASSERT_NE(app->m_pSchematicView, nullptr);
        EXPECT_EQ(app->SchematicDocument()->GetTitle(), "Untitled2");
    }
}

// With no schematic open the rule has nothing to close, so New gives one document and Open goes
// straight to its dialog, which the fixture cancels.
TEST_P(OneSchematicRule, WithNoDocumentWindowAPlainNewOrOpenRuns) {
    ASSERT_TRUE(Start(StandardLibrary()));
    app->SchematicDocument()->OnCloseDocument();
    fw::PumpUntilIdle();
    ASSERT_EQ(Documents(), 0);
    Issue();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Documents(), GetParam().open ? 0 : 1);
    EXPECT_EQ(dialogs, GetParam().open ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(MenuAndKeys, OneSchematicRule,
                         ::testing::Values(RuleCase{"MenuNew", false, false},
                                           RuleCase{"MenuOpen", true, false},
                                           RuleCase{"CtrlN", false, true},
                                           RuleCase{"CtrlO", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppTest, OnlyAConfirmedSaveRunsTheAnalysis) {
    ASSERT_TRUE(Start(StandardLibrary()));
    int analyses = 0;
    // Set after Start, so it replaces any analysis that start-up installed, and the test counts
    // calls without running one.
    app->m_pfnRunAnalysis = [&](CPelkDoc*) { ++analyses; };
    CPelkDoc* doc = app->SchematicDocument();
    Main()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS_SCHEMATIC);
    Main()->SendMessage(WM_COMMAND, ID_FILE_SAVE_SCHEMATIC); // never saved: Save As too
    // Both commands reached the file dialog and both were cancelled, so the count is 2 while no
    // analysis ran and the document was not marked for one.
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(analyses, 0);
    EXPECT_EQ(doc->m_bForceAnalysis, 0);

    const std::string path = (dir / "demo.VL2").string();
    // From here the dialog is confirmed with a path in the test's folder. The same command as
    // before now writes the file, runs the analysis once and sets the flag.
    fw::SetFileDialogHook([&](fw::FileDialogRequest& r) {
        r.fileName = path.c_str();
        return true;
    });
    Main()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS_SCHEMATIC);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(analyses, 1);
    EXPECT_EQ(doc->m_bForceAnalysis, 1);
}

TEST_F(AppTest, AFileNamedInAnotherCaseOpensUnderTheNameOnDisk) {
    ASSERT_TRUE(Start(StandardLibrary()));
    const std::string path = (dir / "demo.VL2").string();
    // The file is saved as demo.VL2 and then opened as DEMO.vl2, which on a case-sensitive file
    // system is a different name. The path the document reports must be the one on disk.
    ASSERT_TRUE(app->SchematicDocument()->DoSave(path.c_str(), TRUE));
    // A dropped file goes through the one-schematic rule: the unmodified
    // schematic is replaced.
    CDocument* opened = app->OpenDocumentFile((dir / "DEMO.vl2").string().c_str());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, app->SchematicDocument());
    EXPECT_EQ(std::string(opened->GetPathName()), path);
    EXPECT_EQ(Documents(), 1);
    // Opening the open schematic again keeps it.
    EXPECT_EQ(app->OpenDocumentFile(path.c_str()), opened);
    EXPECT_EQ(Documents(), 1);
}

TEST_F(AppTest, MonitorFramesKeepTheirPartsNumberAndOutliveTheSchematicView) {
    ASSERT_TRUE(Start(StandardLibrary()));
    CPelkDoc* doc = app->SchematicDocument();
    CFrameWnd* schematic = app->m_pSchematicView->GetParentFrame();
    SelectPart("BTWLPF", "U1");
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_OPEN_MONITOR);
    fw::PumpUntilIdle();
    CMDIChildWnd* u1 = Main()->MDIGetActive();
    // The command must have opened a new window and made it active; without this check u1 could be
    // the schematic's own frame.
    ASSERT_NE(u1, schematic);
    EXPECT_EQ(Title(u1), "U1");
    // Again on the same part: the same monitor; another part: a second one.
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_OPEN_MONITOR);
    EXPECT_EQ(Main()->MDIGetActive(), u1);
    // The same part type with another number gives a window of its own, so monitors are told apart
    // by parts number and not by type.
    SelectPart("BTWLPF", "U2");
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_OPEN_MONITOR);
    fw::PumpUntilIdle();
    EXPECT_EQ(Title(Main()->MDIGetActive()), "U2");
    // The three windows are the schematic, U1 and U2; a second U1 from the repeated command would
    // make four.
    EXPECT_EQ(Main()->MDIChildren().size(), 3u);
    EXPECT_EQ(Title(schematic), doc->GetTitle());

    // Closing the schematic window clears the registered view; the document
    // lives on with its monitors, which keep their titles.
    schematic->SendMessage(WM_CLOSE);
    fw::PumpUntilIdle();
    EXPECT_EQ(app->m_pSchematicView, nullptr);
    // Asserted, because doc is used again below: the monitors still open keep the document alive
    // after its schematic window is gone.
    ASSERT_EQ(app->SchematicDocument(), doc);
    Main()->MDIGetActive()->SendMessage(WM_CLOSE); // U2
    fw::PumpUntilIdle();
    ASSERT_EQ(Main()->MDIChildren().size(), 1u);
    // Renaming the document would show at once if a monitor's frame took its title from it. The
    // one window left must still read U1.
    doc->SetTitle("Renamed");
    fw::PumpUntilIdle();
    EXPECT_EQ(Title(Main()->MDIChildren()[0]), "U1");
    // Users of the schematic view cope with its absence.
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_OPEN_MONITOR);
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_SCHEMATIC); // reopens the schematic window
    fw::PumpUntilIdle();
    EXPECT_NE(app->m_pSchematicView, nullptr);
}

TEST_F(AppTest, MonitorWithoutItsViewSaysSoAndSinksWantASavedSchematic) {
    ASSERT_TRUE(Start(StandardLibrary()));
    // A type whose monitor is not built yet, while one is left.
    const char* missing = nullptr;
    // Picks the first type with a monitor but no registered view class. It stays null when there
    // is none, and then the first half is passed over. Sinks are left out, so the box expected is
    // the one about the unavailable monitor.
    for (const PartDispatchEntry& d : PartDispatchTable())
        if (!missing && d.HasMonitor() && d.open != MonitorOpen::PerPartSink &&
            !MonitorViewClass(d.Keyword()))
            missing = d.Keyword();
    if (missing) {
        SelectPart(missing, "U1");
        boxes.clear();
        Main()->SendMessage(WM_COMMAND, ID_WINDOW_OPEN_MONITOR);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0],
                  std::string("The ") + missing + " monitor is not available in this version.  ");
    }
    SelectPart("WAVOUT", "U2");
    boxes.clear();
    Main()->SendMessage(WM_COMMAND, ID_WINDOW_OPEN_MONITOR);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Save the schematic before you see WAVOUT!!  ");
    // Just the schematic's window is there: a monitor that was refused must not leave an empty
    // frame behind.
    EXPECT_EQ(Main()->MDIChildren().size(), 1u);
}

TEST_F(AppTest, CloseStopsWorkersBeforeTheDocumentGoes) {
    ASSERT_TRUE(Start(StandardLibrary()));
    bool docAlive = false;
    // docAlive starts false, so it fails the test if the hook is never called. When it is called,
    // the document handed over must still be the application's current schematic.
    app->m_pfnStopWorkers = [&](CPelkDoc* d) { docAlive = d == app->SchematicDocument(); };
    Main()->SendMessage(WM_CLOSE);
    fw::PumpUntilIdle();
    EXPECT_TRUE(docAlive);
    EXPECT_EQ(Documents(), 0);
}

// A zone is 200 units square and counts from A and 1. For (450, 620): 450 / 200 = 2 gives C, and
// 620 / 200 = 3 plus 1 gives 4. The point (199, 199) is the last inside A1.
TEST(StatusPanes, ZoneLetterAndNumber) {
    EXPECT_EQ(CMainFrame::ZoneText(CPoint(0, 0)), " A1");
    EXPECT_EQ(CMainFrame::ZoneText(CPoint(450, 620)), " C4");
    EXPECT_EQ(CMainFrame::ZoneText(CPoint(199, 199)), " A1");
}

// The results fit a logo of 209 x 51. (1000 - 209) / 2 = 395.5 becomes 395, and (100 - 209) / 2 =
// -54.5 becomes -54, so halves are cut towards zero; rounding down would give -55 and -16 in the
// last case.
TEST(ClientLogo, CentredWithTruncationAndNegativeWhenTooSmall) {
    EXPECT_EQ(CClient::LogoOrigin(1000, 700), CPoint(395, 324));
    EXPECT_EQ(CClient::LogoOrigin(210, 52), CPoint(0, 0));
    EXPECT_EQ(CClient::LogoOrigin(100, 20), CPoint(-54, -15));
}

} // namespace

namespace {

// Adds two made-up printers, Office and Lab, with Office as the default, so the results don't
// depend on the printers of the machine.
class PrinterSetup : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        fw::SetPrinterProvider({[] {
                                    return std::vector<std::string>{"Office", "Lab"};
                                },
                                [] { return std::string("Office"); }});
    }
    void TearDown() override {
        fw::SetPrinterProvider({});
        AppTest::TearDown();
    }
    // Writes through the program's profile functions, so Start must have run. The driver is taken
    // from the default printer whatever the device; the output is the default's own for that
    // printer and the device name for another.
    void WriteIni(const char* device, int orientation, int paper) {
        fw::PrinterSelection def;
        ASSERT_TRUE(fw::GetDefaultPrinter(def));
        app->WriteProfileString("PrinterSetupInfo", "Driver", def.driver.c_str());
        app->WriteProfileString("PrinterSetupInfo", "Device", device);
        app->WriteProfileString("PrinterSetupInfo", "Output",
                                device == def.device ? def.output.c_str() : device);
        app->WriteProfileInt("PrinterSetupInfo", "Orientation", orientation);
        app->WriteProfileInt("PrinterSetupInfo", "PaperSize", paper);
    }
};

TEST_F(PrinterSetup, IniSettingsApplyOnlyToThePrinterTheyName) {
    ASSERT_TRUE(Start(StandardLibrary()));
    fw::PrinterSelection def;
    ASSERT_TRUE(fw::GetDefaultPrinter(def));

    WriteIni("Office", 2, 8);
    app->RestorePrinterSetup(FALSE);
    EXPECT_EQ(app->m_printer.device, "Office");
    EXPECT_EQ(app->m_printer.orientation, 2);
    EXPECT_EQ(app->m_printer.paperSize, 8);

    // Zero keeps the printer's own value.
    app->m_printer = {};
    WriteIni("Office", 0, 0);
    app->RestorePrinterSetup(FALSE);
    EXPECT_EQ(app->m_printer.orientation, def.orientation);
    EXPECT_EQ(app->m_printer.paperSize, def.paperSize);

    app->m_printer = {};
    WriteIni("Lab", 2, 8);
    app->RestorePrinterSetup(FALSE);
    // Lab exists but is not the default printer. Its settings are dropped as a whole: Office is
    // used with its own orientation and paper, not with the 2 and 8 stored for Lab.
    EXPECT_EQ(app->m_printer.device, "Office");
    EXPECT_EQ(app->m_printer.orientation, def.orientation);
    EXPECT_EQ(app->m_printer.paperSize, def.paperSize);

    // Saving writes the current choice back.
    app->m_printer.orientation = 2;
    app->SavePrinterSetup();
    // The INI still named Lab before the save, so finding Office shows that the device was really
    // written.
    EXPECT_EQ(std::string(app->GetProfileString("PrinterSetupInfo", "Device", "")), "Office");
    EXPECT_EQ(app->GetProfileInt("PrinterSetupInfo", "Orientation", 0), 2u);
}

} // namespace

namespace {

TEST_F(AppTest, ThePointerOverTheSheetFillsTheCursorPanes) {
    ASSERT_TRUE(Start(StandardLibrary()));
    CPelkView* view = app->m_pSchematicView;
    ASSERT_NE(view, nullptr);
    // The splash goes first; then the sheet point (450, 320) at zoom 1 with
    // the view scrolled to the top left: zone C (450 / 200 = 2 letters after
    // A) and row 2 (320 / 200 + 1).
    host.AdvanceClock(2000);
    fw::PumpUntilIdle();
    // At the top left with zoom 1, a point in the view's client area has the same numbers as on
    // the sheet. The host wants screen coordinates, hence the conversion below.
    view->ScrollToPosition(CPoint(0, 0));
    CPoint p(450, 320);
    view->ClientToScreen(&p);
    host.MouseMove(p.x, p.y);
    fw::PumpUntilIdle();
    CStatusBar* bar = static_cast<CStatusBar*>(Main()->GetMessageBar());
    ASSERT_NE(bar, nullptr);
    // The panes hold the number padded with blanks to five characters, and the zone text starts
    // with a blank.
    EXPECT_EQ(bar->GetPaneText(3), "  450");
    EXPECT_EQ(bar->GetPaneText(4), "  320");
    EXPECT_EQ(bar->GetPaneText(5), " C2");
}

} // namespace

namespace {

TEST_F(AppTest, SaveAndOpenAMonitorAreGreyedOnTheToolbarWithoutADocument) {
    ASSERT_TRUE(Start(StandardLibrary()));
    CToolBar* bar = static_cast<CToolBar*>(Main()->GetControlBar(AFX_IDW_TOOLBAR));
    ASSERT_NE(bar, nullptr);
    // Reads the state the button has now. The toolbar is brought up to date when the program is
    // idle, so a change has to be followed by PumpUntilIdle before this is asked.
    auto greyed = [&](UINT id) {
        return (bar->GetButtonStyle(bar->CommandToIndex(id)) & TBBS_DISABLED) != 0;
    };
    // With the schematic open Save is there (Open a Monitor follows the
    // view's selection).
    EXPECT_FALSE(greyed(ID_FILE_SAVE_SCHEMATIC));
    app->SchematicDocument()->OnCloseDocument();
    fw::PumpUntilIdle();
    ASSERT_EQ(Documents(), 0);
    EXPECT_TRUE(greyed(ID_FILE_SAVE_SCHEMATIC));
    EXPECT_TRUE(greyed(ID_WINDOW_OPEN_MONITOR));
    EXPECT_FALSE(greyed(ID_FILE_OPEN_SCHEMATIC));
}

} // namespace
