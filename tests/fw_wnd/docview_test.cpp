// The application, templates, documents and views: routing, titles, saving
// and the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "WndTestEnv.h"
#include "fw/core/profile.h"

namespace {

// Runs a small MDI application without a real screen and checks what its users would see: where
// commands go, titles, saving, menus, bars and the command line. The message handlers of the view,
// document, frames and application append a word to g_ran, so a test reads the route of a command
// as a list of strings. DocViewTest registers strings and menus, then builds the application, its
// template and the main frame, in that order; SaveTest and PopupTest add a temporary folder and a
// popup menu. Tests feed input through the host or send messages, pump the queue until it is idle,
// and then compare.
std::vector<std::string> g_ran;

// kIdViewAndDoc has a handler in both the view and the document, kIdMain in both the main frame
// and the application, and kIdNobody has none. The routing tests depend on these overlaps and on
// this gap.
constexpr UINT kIdView = 40001, kIdDoc = 40002, kIdChild = 40003, kIdMain = 40004, kIdApp = 40005,
               kIdNobody = 40006, kIdViewAndDoc = 40007;
// Each number is the key for both the resource string in Strings and the menu registered in
// DocViewTest::SetUp.
constexpr UINT kDocRes = 129, kMainRes = 128;

// Stands in for a string table. An unknown id returns false and leaves out untouched, so a string
// that a test relies on must be added here.
bool Strings(UINT id, std::string& out) {
    if (id == kDocRes) {
        // Fields are separated by newlines and the first is empty. The tests see the second as the
        // stem of new titles (Untitled1) and the fifth as the extension offered by Save As
        // (Untitled1.VL2).
        out = "\nUntitled\nVelmora\nVelmora Files (*.VL2)\n.VL2\nPelk.Document\nVelmora Document";
        return true;
    }
    if (id == kMainRes) {
        out = "Velmora";
        return true;
    }
    if (id == kIdView) {
        // The part before the newline appears in the status bar while the pointer is over the
        // button; the part after it is the button's tip.
        out = "Shows the view\nView";
        return true;
    }
    return false;
}

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
  public:
    std::string content = "hello";
    // Makes the next store fail after its bytes have been written, which is the hard case for
    // keeping the old file.
    bool failStore = false;
    // The content is stored as bare bytes with no length in front, so loading takes its length
    // from what Read returns: a file holding "old!" gives n = 4. One load takes at most 64 bytes,
    // so test contents must stay within that.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.Write(content.data(), static_cast<UINT>(content.size()));
            // Thrown after the Write, so the archive already holds data when the save has to be
            // abandoned.
            if (failStore) throw CFileException(CFileException::diskFull);
        } else {
            char buf[64];
            UINT n = ar.Read(buf, sizeof buf);
            content.assign(buf, n);
        }
    }
    void OnDoc() { g_ran.push_back("doc"); }
    // Shares its command with TestView::OnBoth. While a view is active "doc both" must not turn up
    // in g_ran, because the view is asked first.
    void OnBoth() { g_ran.push_back("doc both"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)
BEGIN_MESSAGE_MAP(TestDoc, CDocument)
ON_COMMAND(kIdDoc, OnDoc)
ON_COMMAND(kIdViewAndDoc, OnBoth)
END_MESSAGE_MAP()

class TestView : public CScrollView {
    DECLARE_DYNCREATE(TestView)
  public:
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override {
        // Total size, page step and line step. The scrolling test counts on the vertical steps: a
        // line moves 15 and a page 150.
        SetScrollSizes(MM_TEXT, CSize(2000, 1500), CSize(200, 150), CSize(20, 15));
    }
    void OnView() { g_ran.push_back("view"); }
    void OnBoth() { g_ran.push_back("view both"); }
    // Logs the key code, which for a letter key is its capital's character code: 'K' gives "key
    // 75".
    void OnKeyDown(UINT nChar, UINT, UINT) { g_ran.push_back("key " + std::to_string(nChar)); }
    // The point arrives in screen coordinates and goes unchanged to TrackPopupMenu, which expects
    // the same. With no popup set the handler just logs the call.
    void OnContextMenu(CWnd*, CPoint p) {
        g_ran.push_back("context " + std::to_string(p.x) + "," + std::to_string(p.y));
        if (popup) tracked = popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, this);
    }
    // Static because the template creates the view by its runtime class, so a test has no object
    // to configure beforehand. The menu belongs to the test, which must reset this pointer before
    // the menu goes.
    static inline CMenu* popup = nullptr;
    // Starts at -1, which is neither TRUE nor FALSE, so a test can tell a dismissed menu from one
    // that was not opened.
    static inline BOOL tracked = -1;
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestView, CScrollView)
BEGIN_MESSAGE_MAP(TestView, CScrollView)
ON_COMMAND(kIdView, OnView)
ON_COMMAND(kIdViewAndDoc, OnBoth)
ON_WM_KEYDOWN()
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

// The child frame keeps its own title once its document has several
// windows, so monitor frames keep the title they were given.
class TestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(TestChild)
  public:
    void OnUpdateFrameTitle(BOOL bAddToTitle) override {
        CDocument* doc = GetActiveDocument();
        if (bAddToTitle && doc) {
            CString current;
            GetWindowText(current);
            // m_nWindow above zero means the document has several windows, and then the present
            // title stays: a frame called "SCOPE" is still "SCOPE" after the document is renamed.
            // At zero the frame takes the document's title.
            CString title = m_nWindow > 0 ? current : doc->GetTitle();
            if (title != current) SetWindowText(title);
        }
        // The base class version is not called, so the main frame has to be told here; otherwise
        // its caption would not follow the active child.
        if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(bAddToTitle);
    }
    void OnChild() { g_ran.push_back("child"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(TestChild, CMDIChildWnd)
ON_COMMAND(kIdChild, OnChild)
END_MESSAGE_MAP()

class TestMain : public CMDIFrameWnd {
  public:
    void OnMain() { g_ran.push_back("main"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestMain, CMDIFrameWnd)
ON_COMMAND(kIdMain, OnMain)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
  public:
    void OnApp() { g_ran.push_back("app"); }
    // Bound to the same command as TestMain::OnMain. If "app main" appears in g_ran, the
    // application was asked before the main frame.
    void OnMainToo() { g_ran.push_back("app main"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TestApp, CWinApp)
ON_COMMAND(kIdApp, OnApp)
ON_COMMAND(kIdMain, OnMainToo)
ON_COMMAND(ID_FILE_NEW, CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, CWinApp::OnFileOpen)
END_MESSAGE_MAP()

const fw::MenuRes kMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_NEW, "&New\tCtrl+N"},
    {0, ID_FILE_SAVE, "&Save\tCtrl+S"},
    {0, ID_FILE_SAVE_AS, "Save &As..."},
    {fw::kMenuEnd, 0, nullptr},
    {MF_POPUP, 0, "&Test"},
    {0, kIdView, "View"},
    {0, kIdDoc, "Doc"},
    {0, kIdChild, "Child"},
    {0, kIdMain, "Main"},
    {0, kIdApp, "App"},
    {MF_SEPARATOR, 0, nullptr},
    {0, kIdNobody, "Nobody"},
    {fw::kMenuEnd, 0, nullptr},
    {MF_POPUP, 0, "&Window"},
    {0, ID_WINDOW_CASCADE, "&Cascade"},
    {fw::kMenuEnd, 0, nullptr},
    {MF_POPUP, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Toolbar"},
    {0, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {fw::kMenuEnd, 0, nullptr},
};

class DocViewTest : public WndTest {
  protected:
    // The string loader and the menus come first, since the template and the main frame are
    // created from those resource ids.
    void SetUp() override {
        WndTest::SetUp();
        g_ran.clear();
        CString::SetStringLoader(Strings);
        fw::RegisterMenuResource(kMainRes, kMenu);
        fw::RegisterMenuResource(kDocRes, kMenu);
        app = std::make_unique<TestApp>();
        // The fixture keeps a plain pointer and does not delete the template: AddDocTemplate hands
        // it to the application.
        tmpl = new CMultiDocTemplate(kDocRes, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild),
                                     RUNTIME_CLASS(TestView));
        app->AddDocTemplate(tmpl);
        main = new TestMain;
        // A fatal failure here makes the test framework skip the test body, so tests may use main
        // without checking it.
        ASSERT_TRUE(main->LoadFrame(kMainRes));
        app->m_pMainWnd = main;
        main->ShowWindow(SW_SHOW);
        fw::PumpUntilIdle();
    }
    void TearDown() override {
        // Some tests destroy the main window themselves, and one sets the pointer to null, hence
        // the check. The window goes before the application because its child frames and documents
        // still refer to the template.
        if (CWnd::IsWindow(main)) main->DestroyWindow();
        app.reset();
        // The loader is shared by the whole process, so it is removed to keep these strings out of
        // later tests.
        CString::SetStringLoader(nullptr);
        WndTest::TearDown();
    }
    // A null path asks the template for a new untitled document together with its frame and view.
    // The cast is valid because the template was given TestDoc's runtime class.
    TestDoc* NewDoc() { return static_cast<TestDoc*>(tmpl->OpenDocumentFile(nullptr)); }
    CString Title(CWnd* w) {
        CString t;
        w->GetWindowText(t);
        return t;
    }
    // Finds the frame through the document's view list: index 0 is the first view's frame. An
    // index past the end gives the last view's frame, and a document without views gives null.
    CFrameWnd* FrameOf(CDocument* doc, int index = 0) {
        POSITION pos = doc->GetFirstViewPosition();
        CView* v = nullptr;
        for (int i = 0; i <= index && pos; ++i)
            v = doc->GetNextView(pos);
        return v ? v->GetParentFrame() : nullptr;
    }

    std::unique_ptr<TestApp> app;
    CMultiDocTemplate* tmpl = nullptr;
    TestMain* main = nullptr;
};

// Follows the links in both directions: document to view, view back to document, view to frame,
// and frame to active view. A template that creates the right objects but leaves one link unset
// fails here.
TEST_F(DocViewTest, TemplateCreatesDocumentFrameAndViewByRuntimeClass) {
    TestDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    POSITION pos = doc->GetFirstViewPosition();
    ASSERT_NE(pos, nullptr);
    CView* view = doc->GetNextView(pos);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(TestView)));
    EXPECT_EQ(view->GetDocument(), doc);
    CFrameWnd* frame = view->GetParentFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(TestChild)));
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(main->MDIGetActive(), frame);
    // The template lists the document.
    POSITION d = tmpl->GetFirstDocPosition();
    EXPECT_EQ(tmpl->GetNextDoc(d), doc);
    // GetNextDoc moves the position on, so null after one step shows that the list holds exactly
    // one document.
    EXPECT_EQ(d, nullptr);
}

// Numbering has two levels: new documents count up as Untitled1 and Untitled2, and a second window
// on a document adds ":2" to its title.
TEST_F(DocViewTest, UntitledDocumentsAreNumberedAndWindowsOfOneDocumentToo) {
    TestDoc* first = NewDoc();
    TestDoc* second = NewDoc();
    EXPECT_EQ(first->GetTitle(), "Untitled1");
    EXPECT_EQ(second->GetTitle(), "Untitled2");
    CFrameWnd* f2 = FrameOf(second);
    EXPECT_EQ(Title(f2), "Untitled2");
    EXPECT_EQ(Title(main), "Velmora - Untitled2");

    // A plain MDI child shows the window number once there are two.
    CMultiDocTemplate plain(kDocRes, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(CMDIChildWnd),
                            RUNTIME_CLASS(TestView));
    // Adds a second frame and view to the existing document; no new document is made. The titles
    // are checked after InitialUpdateFrame, which finishes the setup and activates the frame.
    CFrameWnd* a = plain.CreateNewFrame(first, nullptr);
    ASSERT_NE(a, nullptr);
    plain.InitialUpdateFrame(a, first);
    EXPECT_EQ(Title(a), "Untitled1:2");
    EXPECT_EQ(Title(main), "Velmora - Untitled1:2");
    // The program's child frame kept its document title.
    EXPECT_EQ(Title(FrameOf(first)), "Untitled1");
    // The frame is destroyed while plain, a local template, still exists.
    a->DestroyWindow();
    fw::PumpUntilIdle();
}

// With two windows on the document both frames have m_nWindow above zero, so renaming it changes
// neither caption. SetWindowText must come before SetTitle, or there would be no given title to
// keep.
TEST_F(DocViewTest, FrameThatKeepsItsTitleKeepsTheOneItWasGiven) {
    TestDoc* doc = NewDoc();
    CFrameWnd* monitor = tmpl->CreateNewFrame(doc, nullptr);
    ASSERT_NE(monitor, nullptr);
    tmpl->InitialUpdateFrame(monitor, doc);
    monitor->SetWindowText("SCOPE");
    doc->SetTitle("demo.VL2"); // title updates reach every frame
    fw::PumpUntilIdle();
    EXPECT_EQ(Title(monitor), "SCOPE");
    EXPECT_EQ(Title(FrameOf(doc)), "Untitled1") << "the schematic frame too has two windows now";
}

// Seven commands are sent and six handlers run. The unhandled one leaves no entry, and the shared
// one leaves just "view both", because routing stops at the first handler found.
TEST_F(DocViewTest, CommandsRouteViewDocumentChildFrameMainFrameApplication) {
    NewDoc();
    for (UINT id : {kIdView, kIdDoc, kIdChild, kIdMain, kIdApp, kIdViewAndDoc, kIdNobody})
        main->SendMessage(WM_COMMAND, id, 0);
    // The main frame's own handler comes before the application's.
    EXPECT_EQ(g_ran,
              (std::vector<std::string>{"view", "doc", "child", "main", "app", "view both"}));
}

TEST_F(DocViewTest, IdleUpdateGreysCommandsNoOneHandles) {
    NewDoc();
    // The greyed state is worked out during idle time, so one idle pass has to run before the menu
    // is read.
    fw::RunIdle();
    CMenu* menu = main->GetMenu();
    ASSERT_NE(menu, nullptr);
    auto greyed = [&](UINT id) { return (menu->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    for (UINT id : {kIdView, kIdDoc, kIdChild, kIdMain, kIdApp})
        EXPECT_FALSE(greyed(id)) << id;
    EXPECT_TRUE(greyed(kIdNobody));
    // A greyed command sent by an accelerator does nothing.
    main->SendMessage(WM_COMMAND, MAKELONG(kIdNobody, 1), 0);
    EXPECT_TRUE(g_ran.empty());
    // With no document window the view's and document's commands grey out.
    CWnd* child = main->MDIGetActive();
    // The document is unmodified and this is its single frame, so it closes without asking.
    child->SendMessage(WM_CLOSE);
    // The menu still shows the state from the earlier idle pass; pumping to idle brings it up to
    // date before the checks below.
    fw::PumpUntilIdle();
    EXPECT_EQ(main->MDIGetActive(), nullptr);
    EXPECT_TRUE(greyed(kIdView));
    EXPECT_TRUE(greyed(kIdDoc));
    EXPECT_FALSE(greyed(kIdApp));
}

// MenuCommand returns an empty string on success and a reason otherwise. Paths leave out the
// ampersand and the shortcut text, so "File>New" finds "&File" and then "&New\tCtrl+N".
TEST_F(DocViewTest, MenuCommandByCaptionPathRoutesLikeAClick) {
    NewDoc();
    EXPECT_EQ(fw::automation::MenuCommand("Test>View"), "");
    EXPECT_EQ(fw::automation::MenuCommand("Test>Nobody"), "menu item \"Test>Nobody\" is disabled");
    EXPECT_NE(fw::automation::MenuCommand("Test>Missing"), "");
    EXPECT_EQ(g_ran, (std::vector<std::string>{"view"}));
    EXPECT_EQ(fw::automation::MenuCommand("File>New"), "");
    // One document came from NewDoc and the second from File>New, which reaches the template
    // through the application's handler.
    EXPECT_EQ(app->GetOpenDocumentCount(), 2);
}

class SaveTest : public DocViewTest {
  protected:
    void SetUp() override {
        DocViewTest::SetUp();
        // The process id keeps test runs going on at the same time out of each other's folder.
        dir =
            std::filesystem::temp_directory_path() / ("fw_wnd_save_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "a.VL2").string();
        // The stream is a temporary that closes at the end of this statement, so the four bytes
        // are on disk before a test reads or replaces them.
        std::ofstream(path, std::ios::binary) << "old!";
        boxes.clear();
        // Answers boxes at once and keeps their text. The hook holds this fixture's address;
        // WndTest::TearDown removes it before the fixture goes.
        fw::SetMessageBoxHook([this](const std::string& text, const std::string&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
    }
    // The windows and documents go first and the folder last, so nothing still open refers to a
    // deleted file.
    void TearDown() override {
        DocViewTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Counts the directory's entries. Since SetUp creates one file, a count of 1 after a save
    // shows that no helper file stayed behind.
    size_t FilesInDir() {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }
    std::filesystem::path dir;
    std::string path;
    std::vector<std::string> boxes;
};

// The new content is longer than the old four bytes and must replace them entirely. A successful
// save also makes the path the document's own and takes the title from the file name.
TEST_F(SaveTest, SaveReplacesTheFileWholeAndClearsTheModifiedFlag) {
    TestDoc* doc = NewDoc();
    doc->content = "new content";
    doc->SetModifiedFlag();
    EXPECT_TRUE(doc->DoSave(path.c_str()));
    EXPECT_EQ(Read(path), "new content");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path.c_str());
    EXPECT_EQ(doc->GetTitle(), "a.VL2");
    EXPECT_EQ(FilesInDir(), 1u) << "no temporary file is left";
}

// The exception from Serialize must not leave DoSave: the caller gets FALSE and the user one box.
// File, modified flag and title all stay as they were, so the save can be tried again.
TEST_F(SaveTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
    TestDoc* doc = NewDoc();
    doc->content = "half written";
    doc->failStore = true;
    doc->SetModifiedFlag();
    EXPECT_FALSE(doc->DoSave(path.c_str()));
    EXPECT_EQ(Read(path), "old!");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "Untitled1") << "the document did not take the new name";
    EXPECT_EQ(FilesInDir(), 1u);
    // Fatal, because the next line reads boxes[0].
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Failed to save document"), std::string::npos);
}

// A null path makes DoSave ask for a name. Cancelling counts as not saved, so the document stays
// modified, and closing it must then ask the user.
TEST_F(SaveTest, CancelledSaveAsIsNoSave) {
    TestDoc* doc = NewDoc();
    doc->SetModifiedFlag();
    fw::SetFileDialogHook([](fw::FileDialogRequest& r) {
        EXPECT_FALSE(r.open);
        EXPECT_EQ(r.fileName, "Untitled1.VL2");
        // False from the hook means the user cancelled the dialog.
        return false;
    });
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_TRUE(doc->IsModified());
    // Closing asks; Cancel keeps the document open.
    fw::SetMessageBoxHook([](const std::string& text, const std::string&, UINT) {
        EXPECT_EQ(text, "Save changes to Untitled1?");
        return IDCANCEL;
    });
    doc->OnFileClose();
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
}

// Opening one path twice must give the same object, not a second copy that could overwrite the
// first. A missing file gives null and leaves no half-made document in the count.
TEST_F(SaveTest, OpenReadsTheFileIntoANewDocument) {
    auto* doc = static_cast<TestDoc*>(app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->content, "old!");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(Title(FrameOf(doc)), "a.VL2");
    // Opening it again activates the open document.
    EXPECT_EQ(app->OpenDocumentFile(path.c_str()), doc);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
    EXPECT_EQ(app->OpenDocumentFile((dir / "missing.VL2").string().c_str()), nullptr);
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
}

// Uses no fixture, so there is no host, main window or UI thread set up. It checks that a view can
// carry its document pointer without a window.
TEST(WindowlessView, WorksWithoutAWindowOnAnyThread) {
    TestDoc doc;
    // The document lives on the stack, so it must not delete itself when its last view goes.
    doc.m_bAutoDelete = FALSE;
    CView* seen = nullptr;
    // Starts as a non-null marker that is not dereferenced, so the null found later must have come
    // from GetParentFrame in the worker.
    CFrameWnd* frame = reinterpret_cast<CFrameWnd*>(1);
    std::thread worker([&] {
        TestView view;
        view.SetDocument(&doc);
        // The view is gone once the worker ends, so the pointer is just compared with null
        // afterwards.
        seen = view.GetDocument() == &doc ? &view : nullptr;
        frame = view.GetParentFrame();
    });
    worker.join();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(doc.GetFirstViewPosition(), nullptr)
        << "a view that was only given the document is not its view";
}

// Expected positions follow from the sizes set in OnInitialUpdate: a line down gives 15 and a page
// more gives 165. The farthest position is the total size less the client size, and requests
// outside the range stop at its ends, so -50 becomes 0.
TEST_F(DocViewTest, ScrollViewScrollsWithinItsTotalSize) {
    TestDoc* doc = NewDoc();
    POSITION pos = doc->GetFirstViewPosition();
    auto* view = static_cast<TestView*>(doc->GetNextView(pos));
    CRect client;
    view->GetClientRect(&client);
    ASSERT_TRUE(view->GetStyle() & WS_VSCROLL);
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 15));
    view->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 165));
    view->SendMessage(WM_HSCROLL, SB_BOTTOM);
    EXPECT_EQ(view->GetScrollPosition().x, 2000 - client.Width());
    view->ScrollToPosition(CPoint(-50, 99999));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 1500 - client.Height()));
    // The wheel scrolls three lines a notch.
    view->ScrollToPosition(CPoint(0, 300));
    view->SendMessage(WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    // Three lines of 15 added to 300 make 345. The negative wheel delta means the wheel turned
    // towards the user, which scrolls down.
    EXPECT_EQ(view->GetScrollPosition(), CPoint(0, 345));
    // Dragging the thumb: the pointer's travel along the track maps onto
    // the scroll range.
    view->ScrollToPosition(CPoint(0, 0));
    CRect wr;
    view->GetWindowRect(&wr);
    // Points at the middle of the bar, 8 pixels past the client area, and at the start of the
    // track below the arrow button. The extra 1 is the window's border.
    int barX = wr.left + 1 + client.Width() + 8, trackTop = wr.top + 1 + 16;
    // Both arrow buttons, 16 pixels each, are taken off the bar's length.
    int track = client.Height() - 32;
    // The thumb covers the same share of the track as the client does of the 1500 total, but at
    // least 8 pixels. The press 2 pixels into the track therefore lands on the thumb.
    int thumb = std::max(8, track * client.Height() / 1500);
    host.MouseMove(barX, trackTop + 2);
    host.MouseDown(barX, trackTop + 2);
    host.MouseMove(barX, trackTop + 22);
    host.MouseMove(barX, trackTop + 2000); // beyond the end: the bottom
    // Comes back from far past the end, so the result must depend on the distance from the press
    // point and not on a sum of the moves.
    host.MouseMove(barX, trackTop + 22);
    host.MouseUp(barX, trackTop + 22);
    fw::PumpUntilIdle();
    // The pointer travelled 20 pixels of the track - thumb available. With a client height of 300,
    // say, the track is 268, the thumb 53, and the position 1200 * 20 / 215 = 111.
    EXPECT_EQ(view->GetScrollPosition().y, (1500 - client.Height()) * 20 / (track - thumb));
    // Drawing is shifted by the scroll position.
    view->ScrollToPosition(CPoint(0, 345));
    CClientDC dc(view);
    // A DC made outside the view's drawing has no scroll offset until OnPrepareDC sets it. Logical
    // y 400 less the scroll position 345 is then device y 55.
    view->OnPrepareDC(&dc);
    CPoint p(100, 400);
    dc.LPtoDP(&p, 1);
    EXPECT_EQ(p, CPoint(100, 55));
}

// One command line and its expected reading. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct CmdLineCase {
    const char* name;
    std::vector<const char*> args;
    int command;
    const char* file;
};

class CommandLineTest : public ::testing::TestWithParam<CmdLineCase> {};

TEST_P(CommandLineTest, ParsesTheShellCommand) {
    const auto& c = GetParam();
    CWinApp app;
    // The first argument is the program's name, as in main, so the case's own arguments start at
    // index 1.
    std::vector<const char*> argv{"velmora"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    app.SetCommandLine(static_cast<int>(argv.size()), argv.data());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(static_cast<int>(info.m_nShellCommand), c.command);
    EXPECT_EQ(info.m_strFileName, c.file);
}

// The print switch may use a slash or a dash, either letter case, and may stand before or after
// the file. A path that starts with a slash must still count as a file: "/demo.VL2" opens,
// although it begins like a switch.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CmdLineCase{"none", {}, CCommandLineInfo::FileNew, ""},
        CmdLineCase{"file", {"demo.VL2"}, CCommandLineInfo::FileOpen, "demo.VL2"},
        CmdLineCase{"print", {"/p", "demo.VL2"}, CCommandLineInfo::FilePrint, "demo.VL2"},
        CmdLineCase{"printDash", {"-P", "x y.VL2"}, CCommandLineInfo::FilePrint, "x y.VL2"},
        CmdLineCase{"printAfter", {"demo.VL2", "/p"}, CCommandLineInfo::FilePrint, "demo.VL2"},
        CmdLineCase{
            "absolutePath", {"/home/me/demo.VL2"}, CCommandLineInfo::FileOpen, "/home/me/demo.VL2"},
        CmdLineCase{"fileInRoot", {"/demo.VL2"}, CCommandLineInfo::FileOpen, "/demo.VL2"},
        CmdLineCase{
            "printAbsolute", {"/p", "/tmp/x.VL2"}, CCommandLineInfo::FilePrint, "/tmp/x.VL2"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Null when there is no active frame or the frame has no active view, so callers that need a view
// must check.
CView* ActiveViewOf(CMDIFrameWnd* main) {
    CFrameWnd* f = main->GetActiveFrame();
    return f ? f->GetActiveView() : nullptr;
}

// The same key is pressed with and without Ctrl. The first press matches the table and becomes a
// command; the second does not and reaches the focused view as a plain key message.
TEST_F(DocViewTest, AcceleratorsTurnKeysIntoCommandsAndOtherKeysReachTheFocus) {
    const ACCEL accel[] = {{FVIRTKEY | FCONTROL, 'K', static_cast<WORD>(kIdView)}};
    // The table has to be registered before LoadAccelTable looks it up by its id.
    fw::RegisterAcceleratorResource(kMainRes, accel);
    main->LoadAccelTable(kMainRes);
    NewDoc();
    fw::PumpUntilIdle();
    // The plain K goes to the focused window, so without this focus the "key 75" entry would have
    // no receiver.
    ASSERT_EQ(CWnd::GetFocus(), ActiveViewOf(main));
    host.KeyDown('K', fw::kModCtrl);
    host.KeyDown('K');
    fw::PumpUntilIdle();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"view", "key 75"}));
}

class PopupTest : public DocViewTest {
  protected:
    void SetUp() override {
        DocViewTest::SetUp();
        popupMenu.CreatePopupMenu();
        popupMenu.AppendMenu(MF_STRING, kIdView, "View it");
        popupMenu.AppendMenu(MF_STRING | MF_GRAYED, kIdDoc, "Greyed");
        // Set before the view exists; the view reads it when the context menu is asked for.
        TestView::popup = &popupMenu;
        TestView::tracked = -1;
        NewDoc();
        fw::PumpUntilIdle();
        view = ActiveViewOf(main);
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        // popupMenu is a member of this fixture, so the static pointer has to be cleared before it
        // goes.
        TestView::popup = nullptr;
        host.SetFeeder(nullptr);
        DocViewTest::TearDown();
    }
    // Right-clicks the view, then, once the popup is up, releases the right
    // button over its item.
    void RightClickAndPick(int item) {
        int step = 0;
        // The menu runs its own loop inside RightClick and calls the feeder when it lacks input.
        // The first call picks the item; later calls send Esc, so the loop ends even if the pick
        // had no effect.
        host.SetFeeder([this, item, &step] {
            if (step++ > 0 || !fw::TrackedPopupMenu()) {
                host.KeyDown(VK_ESCAPE);
                return step < 3;
            }
            CRect r;
            // The popup is the newest top-level window, hence the last in the list.
            fw::TopLevelWindows().back()->GetWindowRect(&r);
            // Aims at the middle of the item's row: 3 pixels of edge, 18 per row above it and 9
            // for half a row. Item 0 is at top + 12 and item 1 at top + 30.
            int y = r.top + 1 + 2 + 18 * item + 9;
            host.MouseMove(r.left + 20, y);
            host.MouseUp(r.left + 20, y, fw::MouseButton::Right);
            return true;
        });
        fw::automation::RightClick(view, CPoint(30, 40));
        // The feeder refers to the local step, so it must be removed before this method returns.
        host.SetFeeder(nullptr);
    }
    CMenu popupMenu;
    CView* view = nullptr;
};

// The handler's point is in screen coordinates, so the expected text is built by converting the
// clicked client point (30, 40). The "view" entry shows that the chosen item was also sent as a
// command.
TEST_F(PopupTest, RightButtonUpOpensTheContextMenuAndTheRightButtonChooses) {
    RightClickAndPick(0);
    CPoint screen(30, 40);
    view->ClientToScreen(&screen);
    std::string where = std::to_string(screen.x) + "," + std::to_string(screen.y);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"context " + where, "view"}));
    EXPECT_EQ(TestView::tracked, TRUE);
    EXPECT_EQ(fw::TrackedPopupMenu(), nullptr);
}

TEST_F(PopupTest, GreyedItemCannotBeChosen) {
    RightClickAndPick(1);
    // The one entry is the context menu's own; the greyed item must not have sent its command.
    ASSERT_EQ(g_ran.size(), 1u);
    EXPECT_EQ(TestView::tracked, FALSE) << "dismissed with Esc after the click on the greyed item";
}

class LogoClient : public CWnd {
  public:
    // CPaintDC marks the window as painted. Without it the paint request would stay open and
    // paints would not stop at 1.
    void OnPaint() {
        CPaintDC dc(this);
        ++paints;
        dc.FillSolidRect(CRect(0, 0, 4, 4), RGB(0, 255, 0));
    }
    int paints = 0;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LogoClient, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(DocViewTest, SubclassedMdiClientPaintsAndKeepsTheChildren) {
    LogoClient client;
    // The object takes over the MDI client window that the frame already made, so later children
    // must get it as their parent.
    ASSERT_TRUE(client.SubclassWindow(main->m_hWndMDIClient));
    EXPECT_EQ(main->MDIClient(), &client);
    client.Invalidate();
    fw::PumpUntilIdle();
    EXPECT_EQ(client.paints, 1);
    CPoint origin(0, 0);
    client.ClientToScreen(&origin);
    // Inside the 4 by 4 square that OnPaint fills. Screen pixels are read as red, green, blue from
    // the high byte down.
    EXPECT_EQ(host.Screen().Get(origin.x + 1, origin.y + 1), 0x00FF00u);
    TestDoc* doc = NewDoc();
    EXPECT_EQ(FrameOf(doc)->GetParent(), &client);
    EXPECT_EQ(main->MDIGetActive(), FrameOf(doc));
    // client is a local, so the window it is attached to has to go before this test returns.
    main->DestroyWindow();
}

// The Window menu has Cascade, then a separator, then one numbered line for each child frame.
// Position 3 is therefore the second child, and it is checked because it is active.
TEST_F(DocViewTest, WindowMenuListsTheChildFramesAndActivatesThem) {
    TestDoc* first = NewDoc();
    NewDoc();
    fw::RunIdle();
    CMenu* window = main->GetMenu()->GetSubMenu(2);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetMenuItemCount(), 4u);
    CString text;
    window->GetMenuString(3, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&2 Untitled2");
    EXPECT_TRUE(window->GetMenuState(3, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(fw::automation::MenuCommand("Window>1 Untitled1"), "");
    EXPECT_EQ(main->MDIGetActive(), FrameOf(first));
    EXPECT_EQ(Title(main), "Velmora - Untitled1");
}

// The files go to whatever window accepts them at that point, so the main frame has to accept
// drops before the host sends one.
TEST_F(SaveTest, DroppedFilesAreOpened) {
    main->DragAcceptFiles();
    host.DropFiles(300, 200, {path});
    fw::PumpUntilIdle();
    ASSERT_EQ(app->GetOpenDocumentCount(), 1);
    POSITION p = tmpl->GetFirstDocPosition();
    EXPECT_EQ(static_cast<TestDoc*>(tmpl->GetNextDoc(p))->content, "old!");
}

} // namespace

namespace {

// The second child lies to the right of the first one's left edge, so x = 8 hits the first. The
// click must move both the activation and the keyboard focus.
TEST_F(DocViewTest, ClickOnAnInactiveChildActivatesItAndItsCloseBoxClosesIt) {
    TestDoc* first = NewDoc();
    TestDoc* second = NewDoc();
    fw::PumpUntilIdle();
    ASSERT_EQ(main->MDIGetActive(), FrameOf(second));
    // The strip of the first child left of the second one.
    CPoint p(8, 100);
    main->MDIClient()->ClientToScreen(&p);
    host.MouseDown(p.x, p.y);
    host.MouseUp(p.x, p.y);
    fw::PumpUntilIdle();
    EXPECT_EQ(main->MDIGetActive(), FrameOf(first));
    EXPECT_EQ(CWnd::GetFocus(), ActiveViewOf(main));

    CRect r;
    FrameOf(first)->GetWindowRect(&r);
    // The close box sits in the top right corner of the caption. Closing the document's single,
    // unmodified frame closes the document, so the count falls from 2 to 1.
    host.MouseDown(r.right - 12, r.top + 10);
    host.MouseUp(r.right - 12, r.top + 10);
    fw::PumpUntilIdle();
    EXPECT_EQ(app->GetOpenDocumentCount(), 1);
    EXPECT_EQ(main->MDIGetActive(), FrameOf(second));
}

// Follows one button through its states: enabled by an idle pass, described while the pointer is
// over it, and clicked. Then the toolbar is hidden by its own command and its space is measured.
TEST_F(DocViewTest, BarsToggleByTheirCommandsAndTheToolbarShowsFlyByText) {
    // The bars are the frame's members in the program.
    auto toolbar = std::make_unique<CToolBar>();
    auto status = std::make_unique<CStatusBar>();
    ASSERT_TRUE(
        toolbar->Create(main, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS));
    const UINT buttons[] = {kIdView, ID_SEPARATOR, kIdNobody};
    toolbar->SetButtons(buttons, 3);
    ASSERT_TRUE(status->Create(main));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    status->SetIndicators(indicators, 2);
    // Places both bars, so the button positions and the layout area read below are the real ones.
    main->RecalcLayout();
    NewDoc();
    fw::RunIdle();
    EXPECT_EQ(status->GetPaneText(0), "Ready");
    EXPECT_TRUE(toolbar->GetButtonStyle(2) & TBBS_DISABLED) << "nobody handles its command";
    EXPECT_FALSE(toolbar->GetButtonStyle(0) & TBBS_DISABLED);
    CMenu* view = main->GetMenu()->GetSubMenu(3);
    EXPECT_TRUE(view->GetMenuState(ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);

    CRect b;
    toolbar->GetItemRect(0, &b);
    CPoint c = b.CenterPoint();
    // GetItemRect answers in the toolbar's coordinates, while the host takes screen coordinates.
    toolbar->ClientToScreen(&c);
    host.MouseMove(c.x, c.y);
    fw::PumpUntilIdle();
    EXPECT_EQ(status->GetPaneText(0), "Shows the view");
    EXPECT_EQ(toolbar->CurrentTip(), "View");
    EXPECT_EQ(fw::automation::FindWindowByTitle("View"), nullptr)
        << "the tip waits for the pointer to rest";
    // The status text changes at once, but the tip window needs the clock to move on before it
    // appears.
    fw::automation::AdvanceClock(300);
    CWnd* tip = fw::automation::FindWindowByTitle("View");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsWindowVisible());
    host.MouseDown(c.x, c.y);
    host.MouseUp(c.x, c.y);
    fw::PumpUntilIdle();
    EXPECT_EQ(g_ran, (std::vector<std::string>{"view"}));

    CRect before = main->LayoutArea();
    EXPECT_EQ(fw::automation::MenuCommand("View>Toolbar"), "");
    EXPECT_FALSE(toolbar->IsVisible());
    EXPECT_FALSE(view->GetMenuState(ID_VIEW_TOOLBAR, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(main->LayoutArea().top, before.top - 28)
        << "the client area takes the toolbar's room";
}

// The cursor depends on the window under the pointer, and text input on the window with the focus.
// Two windows that do not overlap show that each setting changes with its own window.
TEST_F(WndTest, ClassCursorAndTextInputFollowTheWindowUnderTheMouseAndTheFocus) {
    CWnd cross, plain;
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_CROSS));
    ASSERT_TRUE(
        cross.CreateEx(0, cls, "cross", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0));
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "plain", WS_POPUP | WS_VISIBLE, CRect(200, 0, 300, 100),
                               nullptr, 0));
    host.MouseMove(50, 50);
    fw::PumpUntilIdle();
    EXPECT_EQ(host.LastCursor(), fw::CursorShape::Cross);
    host.MouseMove(250, 50);
    fw::PumpUntilIdle();
    EXPECT_EQ(host.LastCursor(), fw::CursorShape::Arrow);

    // Set before the window gets the focus; the host's text input state is then compared after
    // each change of focus.
    cross.EnableTextInput(FALSE);
    cross.SetFocus();
    EXPECT_FALSE(host.TextInputEnabled());
    plain.SetFocus();
    EXPECT_TRUE(host.TextInputEnabled());
}

} // namespace

namespace {

// Alt+T matches the ampersand in "&Test". The menu's loop takes its keys from the feeder: the
// first call walks from item 0 to item 1 and back and presses Enter, and later calls send Esc so
// the loop cannot hang.
TEST_F(DocViewTest, AltAndAMnemonicOpenTheMenuAndTheKeyboardChooses) {
    NewDoc();
    fw::PumpUntilIdle();
    int step = 0;
    host.SetFeeder([&] {
        if (step++ == 0 && fw::TrackedPopupMenu()) {
            // The popup opens with its first item highlighted: Down, Up
            // and Enter choose that one.
            host.KeyDown(VK_DOWN);
            host.KeyDown(VK_UP);
            host.KeyDown(VK_RETURN);
            return true;
        }
        host.KeyDown(VK_ESCAPE);
        return step < 4;
    });
    host.KeyDown('T', fw::kModAlt);
    fw::PumpUntilIdle();
    // The feeder holds a reference to the local step and must not outlive it.
    host.SetFeeder(nullptr);
    EXPECT_EQ(g_ran, (std::vector<std::string>{"view"}));
}

} // namespace

namespace {

// The list is read from the ini file, grows when a document is opened, and is written back as Run
// finishes. The newest file comes first, so the old entry moves from File1 to File2.
TEST_F(SaveTest, RunEndsWhenInputEndsAndExitWritesTheRecentFileList) {
    std::string ini = (dir / "VELMORA.INI").string();
    app->m_pszProfileName = ini.c_str();
    WritePrivateProfileString("Recent File List", "File1", "/old/one.VL2", ini.c_str());
    // Reads the list, so the ini file has to hold its old entry before this call. The limit of 2
    // leaves room for the old file and the new one.
    app->LoadStdProfileSettings(2);
    ASSERT_EQ(app->RecentFiles().size(), 1u);
    ASSERT_NE(app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_FALSE(CWnd::IsWindow(main)) << "the main window closed with the input";
    // Run has already closed and destroyed the frame, so the pointer is cleared for TearDown.
    main = nullptr;
    EXPECT_EQ(GetPrivateProfileString("Recent File List", "File1", "", ini.c_str()), path.c_str());
    EXPECT_EQ(GetPrivateProfileString("Recent File List", "File2", "", ini.c_str()),
              "/old/one.VL2");
}

} // namespace
