// The framework's print loop and print preview, driven through the view's
// print commands with a view that has three pages: page n inks the n-th
// third of the sheet's width (a quarter of the height from top and bottom
// left white).
#include "platform/print/PrintPreview.h"
#include "platform/print/Printing.h"

#include "PdfTestSupport.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/wnd.h"
#include "tests/support/HostSupport.h"
#include "tests/support/PrintSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace testsupport;

// Records what the print loop asks of a view, and in which order. Tests compare the whole list in
// calls, so an additional, missing or swapped callback shows up as a failure.
class ThreePageView : public CView {
  public:
    // CapsOf fills this by position, so the order of the fields here must match the order of its
    // initialisers.
    struct Caps {
        BOOL printing;
        int technology, dpiX, dpiY, width, height, physWidth, physHeight, offsetX, offsetY;
    };

    void OnDraw(CDC*) override {}
    // The page count is set before DoPreparePrinting so that the print dialog can offer pages 1 to
    // 3. The result is passed on unchanged: when it is false, as after Cancel, the job stops with
    // "prepare" as its only entry.
    BOOL OnPreparePrinting(CPrintInfo* info) override {
        calls.push_back(info->m_bPreview ? "prepare preview" : "prepare");
        info->SetMaxPage(3);
        return DoPreparePrinting(info);
    }
    // The capabilities are taken here and again in OnPrint, so a test can tell whether the DC
    // describes the same printer page at both moments.
    void OnBeginPrinting(CDC* dc, CPrintInfo*) override {
        calls.push_back("begin");
        beginCaps = CapsOf(dc);
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override {
        calls.push_back("dc " + std::to_string(info->m_nCurPage));
        CView::OnPrepareDC(dc, info);
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override {
        calls.push_back("print " + std::to_string(info->m_nCurPage));
        printCaps = CapsOf(dc);
        const int w = dc->GetDeviceCaps(HORZRES), h = dc->GetDeviceCaps(VERTRES);
        const int n = static_cast<int>(info->m_nCurPage);
        // On a 2480 x 3508 page, page 2 inks x 826 to 1653 and y 877 to 2631. Multiplying before
        // dividing makes neighbouring thirds meet without a gap, because the right edge of page n
        // is the left edge of page n + 1.
        dc->FillSolidRect(CRect((n - 1) * w / 3, h / 4, n * w / 3, 3 * h / 4), RGB(0, 0, 0));
        // A view may leave its DC in any state; the next page starts afresh.
        dc->SetViewportOrg(1000, 1000);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { calls.push_back("end"); }

    static Caps CapsOf(CDC* dc) {
        return {dc->IsPrinting(),
                dc->GetDeviceCaps(TECHNOLOGY),
                dc->GetDeviceCaps(LOGPIXELSX),
                dc->GetDeviceCaps(LOGPIXELSY),
                dc->GetDeviceCaps(HORZRES),
                dc->GetDeviceCaps(VERTRES),
                dc->GetDeviceCaps(PHYSICALWIDTH),
                dc->GetDeviceCaps(PHYSICALHEIGHT),
                dc->GetDeviceCaps(PHYSICALOFFSETX),
                dc->GetDeviceCaps(PHYSICALOFFSETY)};
    }

    std::vector<std::string> calls;
    Caps beginCaps{}, printCaps{};
};

using Calls = std::vector<std::string>;

// Which thirds of a rendered page (grey, any resolution) carry ink, sampled
// at their centres: "100" for the first only.
std::string InkedThirds(const Raster& r) {
    std::string thirds;
    // The centres lie at 1/6, 3/6 and 5/6 of the width: for a width of 248 pixels that is x 41,
    // 124 and 206. Half the height is inside the inked band, which runs from one quarter to three
    // quarters. With samples this far from an edge, a coarse rendering is enough.
    for (int n = 0; n < 3; ++n)
        thirds += r.At((2 * n + 1) * r.width / 6, r.height / 2) < 128 ? '1' : '0';
    return thirds;
}

// Gives each test a headless host, two installed printers and a remembered printer choice. The
// framework reads and updates that choice through a pointer to m_store, so tests set fields there
// before printing and inspect them afterwards.
class ViewPrinting : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::StartHost(m_host);
        testkit::InstallPrinting({"PDF file", "office"}, "PDF file");
        m_store.device = m_store.output = "PDF file";
        platform::SetPrinterSelectionStore(&m_store);
    }
    // The hook captures this fixture and the store pointer refers to one of its members, so both
    // are withdrawn before the fixture is destroyed. Windows are closed while printing and the
    // host are still in place.
    void TearDown() override {
        CDialog::SetModalHook(nullptr);
        testkit::CloseAllWindows();
        platform::SetPrinterSelectionStore(nullptr);
        testkit::RemovePrinting();
        testkit::StopHost();
    }

    // The print dialog is answered by act; other modal dialogs are left as
    // they are.  Each one shown is noted: "print" or "other".
    void AnswerPrintDialog(std::function<void(CDialog&)> act) {
        // Act is copied into the hook, which outlives this call. A later call replaces the hook,
        // while m_dialogs goes on collecting.
        CDialog::SetModalHook([this, act](CDialog& d) {
            const bool print = dynamic_cast<CPrintDialog*>(&d) != nullptr;
            m_dialogs.push_back(print ? "print" : "other");
            if (print) act(d);
        });
    }
    static void PressOk(CDialog& d) { EXPECT_EQ(fw::DlgPress(&d, "OK"), ""); }

    // Each call overwrites the same image file in m_dir, which does no harm because the pixels
    // have already been read into the Raster. The image stays in the directory, so a test that
    // counts the files there must do so before rendering.
    std::optional<Raster> Render(int page) { return RenderPage(m_pdf, page, 30, false, m_dir); }

    fw::HeadlessHost m_host{800, 600};
    fw::PrinterSelection m_store;
    ThreePageView m_view;
    TempDir m_dir;
    std::string m_pdf = m_dir / "out.pdf";
    std::vector<std::string> m_dialogs;
};

TEST_F(ViewPrinting, PrintsEveryPageInOrderThroughAPrinterDC) {
    AnswerPrintDialog(PressOk);
    // The file dialog opens inside OnFilePrint, so its answer has to be waiting beforehand.
    fw::QueueFileDialogAnswer(m_pdf);
    m_view.OnFilePrint();

    // OnPrepareDC comes before OnPrint for each page, and the begin and end calls enclose the
    // whole job once.
    EXPECT_EQ(m_view.calls, (Calls{"prepare", "begin", "dc 1", "print 1", "dc 2", "print 2", "dc 3",
                                   "print 3", "end"}));
    // A4 portrait at 300 dpi: 210 x 297 mm is 2480 x 3508 pixels, all printable.
    for (const ThreePageView::Caps& c : {m_view.beginCaps, m_view.printCaps}) {
        EXPECT_TRUE(c.printing);
        EXPECT_EQ(c.technology, DT_RASPRINTER);
        EXPECT_EQ(c.dpiX, 300);
        EXPECT_EQ(c.dpiY, 300);
        EXPECT_EQ(c.width, 2480);
        EXPECT_EQ(c.height, 3508);
        EXPECT_EQ(c.physWidth, 2480);
        EXPECT_EQ(c.physHeight, 3508);
        EXPECT_EQ(c.offsetX, 0);
        EXPECT_EQ(c.offsetY, 0);
    }
    EXPECT_TRUE(fw::TakeMessageBoxLog().empty());
    auto files = fw::TakeFileDialogLog();
    ASSERT_EQ(files.size(), 1u);
    // The dialog was one for saving, not for opening.
    EXPECT_FALSE(files[0].open);

    auto sizes = PdfPageSizes(m_pdf);
    ASSERT_EQ(sizes.size(), 3u);
    for (const PdfPageSize& s : sizes) {
        EXPECT_NEAR(s.width, 595.276, 0.01); // 210 mm in points
        EXPECT_NEAR(s.height, 841.890, 0.01);
    }
    for (int page = 1; page <= 3; ++page) {
        auto r = Render(page);
        // The skip comes after the checks of calls, capabilities and page sizes, so those still
        // count on a machine without the renderer.
        if (!r) GTEST_SKIP() << "pdftoppm is not installed";
        EXPECT_EQ(InkedThirds(*r), page == 1 ? "100" : page == 2 ? "010" : "001") << page;
        EXPECT_GT(r->At(r->width / 6, r->height / 8), 200) << page; // white above the ink
    }
}

TEST_F(ViewPrinting, PrintsTheChosenRangeOnTheChosenOrientationAndKeepsTheChoice) {
    // Starts from portrait, so that the 2 expected in m_store at the end can only come from the
    // choice made in the dialog.
    m_store.orientation = 1;
    AnswerPrintDialog([](CDialog& d) {
        // Preset from the application's choice and the view's pages.
        CString text;
        d.GetDlgItemText(1139, text);
        EXPECT_EQ(text, "PDF file");
        EXPECT_TRUE(d.IsDlgButtonChecked(1056)); // portrait
        d.GetDlgItemText(1152, text);
        EXPECT_EQ(text, "1");
        d.GetDlgItemText(1153, text);
        EXPECT_EQ(text, "3");
        EXPECT_EQ(fw::DlgCheck(&d, "1057", true), ""); // landscape
        EXPECT_EQ(fw::DlgCheck(&d, "1158", true), ""); // pages
        // The range is narrowed from the preset 1 to 3 down to 2 to 3, which leaves out the first
        // page and shows that the loop starts at the chosen page.
        EXPECT_EQ(fw::DlgSetText(&d, "1152", "2"), "");
        EXPECT_EQ(fw::DlgSetText(&d, "1153", "3"), "");
        PressOk(d);
    });
    fw::QueueFileDialogAnswer(m_pdf);
    m_view.OnFilePrint();

    EXPECT_EQ(m_view.calls,
              (Calls{"prepare", "begin", "dc 2", "print 2", "dc 3", "print 3", "end"}));
    // Landscape swaps the A4 pixel sizes: 3508 wide and 2480 high.
    EXPECT_EQ(m_view.printCaps.width, 3508);
    EXPECT_EQ(m_view.printCaps.height, 2480);
    EXPECT_EQ(m_store.orientation, 2);
    EXPECT_EQ(m_store.device, "PDF file");

    auto sizes = PdfPageSizes(m_pdf);
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_NEAR(sizes[0].width, 841.890, 0.01);
    EXPECT_NEAR(sizes[0].height, 595.276, 0.01);
    // Pages are numbered afresh in the file: its page 1 is the view's page 2, hence the middle
    // third.
    auto first = Render(1);
    if (!first) GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_EQ(InkedThirds(*first), "010");
    EXPECT_EQ(InkedThirds(*Render(2)), "001");
}

TEST_F(ViewPrinting, ACupsPrinterGetsThePagesAndCopiesThroughLp) {
    TempDir bin, spool;
    ScopedEnv path("PATH", bin.Path().string() + ":" + std::getenv("PATH"));
    ScopedEnv tmp("TMPDIR", spool.Path().string());
    // lp that records its arguments and keeps a copy of the file it got.
    const std::string lp = bin / "lp";
    // Arguments are written with a NUL after each, which keeps ones containing spaces apart. The
    // loop leaves the last argument, the PDF path, in last. The script copies that file because
    // the spooled original is expected to be gone by the end.
    WriteFile(lp, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + bin / "argv" +
                      "'\nfor a; do last=$a; done\ncp \"$last\" '" + bin / "printed.pdf" + "'\n");
    chmod(lp.c_str(), 0755);
    AnswerPrintDialog([](CDialog& d) {
        EXPECT_EQ(fw::DlgSelect(&d, "1139", "office"), "");
        EXPECT_EQ(fw::DlgSetText(&d, "1154", "2"), "");
        PressOk(d);
    });
    EXPECT_TRUE(platform::PrintView(&m_view, false));
    EXPECT_TRUE(fw::TakeFileDialogLog().empty()); // no file name asked
    EXPECT_TRUE(fw::TakeMessageBoxLog().empty());
    auto argv = WaitForRecord(bin / "argv");
    // Five arguments are two options with their values and then the file. The path of the file is
    // not known in advance, so only the first four are compared.
    ASSERT_TRUE(argv && argv->size() == 5);
    EXPECT_EQ(std::vector<std::string>(argv->begin(), argv->begin() + 4),
              (std::vector<std::string>{"-d", "office", "-n", "2"}));
    EXPECT_EQ(PdfPageSizes(bin / "printed.pdf").size(), 3u);
    EXPECT_TRUE(fs::is_empty(spool.Path())); // the spooled PDF is gone
    EXPECT_EQ(m_store.device, "office");
    EXPECT_EQ(m_store.copies, 2);
}

TEST_F(ViewPrinting, APaperThisProgramDoesNotKnowIsRefusedBeforeAnythingIsWritten) {
    m_store.paperSize = 70; // a number another driver stored
    fw::QueueFileDialogAnswer(m_pdf);
    // Passing true prints directly, without the print dialog, so the stored paper number reaches
    // the check unaltered.
    EXPECT_FALSE(platform::PrintView(&m_view, true));
    EXPECT_EQ(m_view.calls, Calls{"prepare"});
    // The answer still being in the queue proves that no file dialog consumed it.
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 1u); // no file name was asked
    auto boxes = fw::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "\"PDF file\" cannot print on paper 70 in orientation 1.");
    EXPECT_FALSE(fs::exists(m_pdf));

    // Preview must refuse the same paper. The earlier message was already taken out of the log, so
    // the single box counted below belongs to this attempt.
    m_view.OnFilePrintPreview();
    EXPECT_EQ(platform::CPrintPreviewFrame::Current(), nullptr);
    EXPECT_EQ(fw::TakeMessageBoxLog().size(), 1u);
}

TEST_F(ViewPrinting, ACancelledDialogPrintsNothing) {
    WriteFile(m_pdf, "the user's file");
    AnswerPrintDialog([](CDialog& d) { EXPECT_EQ(fw::DlgPress(&d, "Cancel"), ""); });
    fw::QueueFileDialogAnswer(m_pdf);
    m_view.OnFilePrint();
    // Cancel makes the preparation fail, so OnBeginPrinting is not reached and there is no "end"
    // to balance.
    EXPECT_EQ(m_view.calls, Calls{"prepare"});
    EXPECT_TRUE(fw::TakeFileDialogLog().empty());
    EXPECT_EQ(fw::QueuedFileDialogAnswers(), 1u);
    EXPECT_TRUE(fw::TakeMessageBoxLog().empty());
    EXPECT_EQ(ReadFile(m_pdf), "the user's file");

    // Cancelling the file name is no print either.
    m_view.calls.clear();
    AnswerPrintDialog(PressOk);
    // The cancelled print left its queued file name unused. Without this call that name would
    // still be in the queue ahead of the new answer.
    fw::ClearFileDialogAnswers();
    fw::QueueFileDialogAnswer("");
    EXPECT_FALSE(platform::PrintView(&m_view, false));
    // The file name is asked for before OnBeginPrinting, so giving it up leaves the same short
    // list as cancelling the print dialog.
    EXPECT_EQ(m_view.calls, Calls{"prepare"});
    EXPECT_EQ(ReadFile(m_pdf), "the user's file");
}

TEST_F(ViewPrinting, DirectPrintUsesTheDefaultPrinterWithoutADialog) {
    // Assigning to m_store keeps its address, so the pointer registered in SetUp still sees the
    // emptied choice.
    m_store = fw::PrinterSelection(); // the application has no choice yet
    // The hook is here to notice a print dialog, not because one is expected: showing one would
    // add "print" to m_dialogs.
    AnswerPrintDialog(PressOk);
    fw::QueueFileDialogAnswer(m_pdf);
    EXPECT_TRUE(platform::PrintView(&m_view, true));
    // Nine calls are prepare, begin, a dc and print pair for each of three pages, and end.
    EXPECT_EQ(m_view.calls.size(), 9u);
    for (const std::string& shown : m_dialogs)
        EXPECT_NE(shown, "print");
    EXPECT_EQ(m_store.device, "PDF file"); // fetched, and kept as the choice
    EXPECT_EQ(PdfPageSizes(m_pdf).size(), 3u);
}

TEST_F(ViewPrinting, AFailedWriteLeavesTheExistingFileAlone) {
    WriteFile(m_pdf, "the user's file");
    AnswerPrintDialog(PressOk);
    fw::QueueFileDialogAnswer(m_pdf);
    // The target already exists, so the program asks before replacing it. The answer lets the job
    // go on to the write that is meant to fail.
    fw::QueueMessageBoxAnswer(IDYES); // replace it
    // Files may grow to 1 KiB only: the PDF cannot be written.
    rlimit old{};
    // By default SIGXFSZ ends the process when a file would outgrow the limit. Ignoring it turns
    // the event into an ordinary write error that the program can report.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, because an unprivileged process could not raise a lowered
    // hard limit again.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool printed = platform::PrintView(&m_view, false);
    // The limit and the handler are restored before the first check, since a failing ASSERT would
    // leave the test at once and the process would keep the 1 KiB limit for whatever runs next.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(printed);
    // The view still gets its closing call after a failed write, so it can release what it set up
    // in OnBeginPrinting.
    EXPECT_EQ(m_view.calls.back(), "end");
    auto boxes = fw::TakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 2u); // the overwrite question, then the failure
    EXPECT_NE(boxes[1].text.find("cannot write"), std::string::npos) << boxes[1].text;
    EXPECT_EQ(ReadFile(m_pdf), "the user's file");
    // The one entry is the user's file, so no partly written PDF stays beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.Path()), {}), 1);
}

TEST_F(ViewPrinting, AViewOfUnknownLengthPrintsOnePage) {
    // This override neither sets a page count nor records itself, which is why "prepare" is absent
    // from the expected list. The final "dc 2" has no "print 2" after it: with the length unknown,
    // the loop prepares a second page and then stops without printing it.
    struct OnePage : ThreePageView {
        BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
    } view;
    AnswerPrintDialog(PressOk);
    fw::QueueFileDialogAnswer(m_pdf);
    view.OnFilePrint();
    // Asked for its page count before the dialog (it learnt none), then printed.
    EXPECT_EQ(view.calls, (Calls{"begin", "end", "begin", "dc 1", "print 1", "dc 2", "end"}));
    EXPECT_EQ(PdfPageSizes(m_pdf).size(), 1u);
}

// The preview's page as the screen shows it, sampled like a rendered page.
Raster ShownPage(const fw::Surface& screen, platform::CPrintPreviewFrame* frame) {
    // PageRect is in the frame's client coordinates, whereas the screen surface is indexed by
    // screen position.
    CRect r = frame->PageRect();
    frame->ClientToScreen(&r);
    Raster shown;
    shown.width = r.Width();
    shown.height = r.Height();
    // Pixels are appended row by row, the layout that Raster::At expects for one channel. The low
    // byte of the colour is enough because the page is black on white.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            shown.pixels += static_cast<char>(screen.Get(x, y) & 0xFF);
    return shown;
}

TEST_F(ViewPrinting, PreviewShowsThePagesOneByOneAndPrintsFromThere) {
    AnswerPrintDialog(PressOk);
    m_view.OnFilePrintPreview();
    platform::CPrintPreviewFrame* frame = platform::CPrintPreviewFrame::Current();
    ASSERT_NE(frame, nullptr);
    // Lets pending painting finish, since the check below reads pixels from the screen.
    fw::PumpUntilIdle();
    EXPECT_EQ(frame->CurrentPage(), 1u);
    // The page image has the printer's width of 2480 pixels, not the width at which it is shown on
    // the 800 x 600 screen.
    EXPECT_EQ(frame->PageImage().Width(), 2480);
    // An empty or tiny rectangle would make the samples below meaningless or out of range, so the
    // test stops here in that case.
    ASSERT_GT(frame->PageRect().Width(), 100);
    EXPECT_EQ(InkedThirds(ShownPage(m_host.Screen(), frame)), "100");

    m_host.KeyDown(VK_NEXT);
    fw::PumpUntilIdle();
    EXPECT_EQ(frame->CurrentPage(), 2u);
    EXPECT_EQ(InkedThirds(ShownPage(m_host.Screen(), frame)), "010");

    frame->NextPage();
    // At the last page this does nothing: the list below holds one "print 3" and no request for
    // page 4.
    frame->NextPage(); // there is no fourth page
    EXPECT_EQ(frame->CurrentPage(), 3u);
    m_host.KeyDown(VK_PRIOR);
    fw::PumpUntilIdle();
    EXPECT_EQ(frame->CurrentPage(), 2u);
    // Going back to page 2 asks the view to draw it again, so a view must be able to print its
    // pages repeatedly and out of order. There is no "end" while the preview stays open.
    EXPECT_EQ(m_view.calls, (Calls{"prepare preview", "begin", "dc 1", "print 1", "dc 2", "print 2",
                                   "dc 3", "print 3", "dc 2", "print 2"}));
    EXPECT_TRUE(m_dialogs.empty()); // a preview asks nothing

    // Print closes the preview (its printing ends) and prints as File > Print.
    m_view.calls.clear();
    fw::QueueFileDialogAnswer(m_pdf);
    frame->SendMessage(WM_COMMAND, platform::kPreviewPrint);
    fw::PumpUntilIdle();
    EXPECT_EQ(platform::CPrintPreviewFrame::Current(), nullptr);
    ASSERT_FALSE(m_view.calls.empty());
    // The preview's job ends before the new one prepares, so the view does not see one print job
    // nested within another.
    EXPECT_EQ(m_view.calls.front(), "end");
    EXPECT_EQ(m_view.calls[1], "prepare");
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0], "print");
    EXPECT_EQ(fw::TakeFileDialogLog().size(), 1u);
    EXPECT_EQ(PdfPageSizes(m_pdf).size(), 3u);
}

TEST_F(ViewPrinting, ClosingThePreviewReturnsToTheProgram) {
    // A CFrameWnd deletes itself when its window is destroyed, so it is created with new and
    // released through DestroyWindow.
    CFrameWnd* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "main"));
    main->ShowWindow(SW_SHOW);
    CWinApp app;
    // Makes this frame the program's main window, the one expected to be disabled while the
    // preview is open.
    app.m_pMainWnd = main;

    m_view.OnFilePrintPreview();
    platform::CPrintPreviewFrame* frame = platform::CPrintPreviewFrame::Current();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(main->IsWindowEnabled()); // the program waits for the preview
    m_host.KeyDown(VK_ESCAPE);
    fw::PumpUntilIdle();
    EXPECT_EQ(platform::CPrintPreviewFrame::Current(), nullptr);
    EXPECT_EQ(m_view.calls.back(), "end");
    EXPECT_TRUE(main->IsWindowEnabled());
    // Only the main window is left, so the preview's own frame has been destroyed and not merely
    // hidden.
    EXPECT_EQ(fw::TopLevelWindows().size(), 1u);
    // Cleared first, so that app does not keep a pointer to a frame that is about to delete
    // itself.
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
}

TEST_F(ViewPrinting, APreviewWhoseViewClosesEndsWithoutIt) {
    // A view with a window, logging to the test: it deletes itself with it.
    struct LoggingView : ThreePageView {
        // The log belongs to the test because the view's own calls vector disappears with the
        // view, and the checks come after that.
        explicit LoggingView(Calls* log) : m_log(log) {}
        void OnEndPrinting(CDC*, CPrintInfo*) override { m_log->push_back("end"); }
        void OnPrint(CDC*, CPrintInfo*) override { m_log->push_back("print"); }
        Calls* m_log;
    };
    Calls log;
    CFrameWnd* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "main"));
    auto* view = new LoggingView(&log);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), main,
                             AFX_IDW_PANE_FIRST));
    // The command is sent as a message, as a menu would send it, and reaches the preview handler
    // through the view's message map.
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    platform::CPrintPreviewFrame* frame = platform::CPrintPreviewFrame::Current();
    ASSERT_NE(frame, nullptr);
    // The overrides replace the base versions without calling them, and the other callbacks still
    // write to the view's own list, so a single "print" is all that arrives here.
    EXPECT_EQ(log, Calls{"print"});

    // Takes the view away while the preview is showing it. The frame is still there for the next
    // call and is gone once the pending messages have run. No "end" is logged, because there is no
    // longer a view to receive it.
    view->DestroyWindow();
    frame->NextPage(); // asks nothing of the view that is gone
    fw::PumpUntilIdle();
    EXPECT_EQ(platform::CPrintPreviewFrame::Current(), nullptr);
    EXPECT_EQ(log, Calls{"print"});
    main->DestroyWindow();
}

// A view with a window and a File > Print handler of its own.
class CommandView : public ThreePageView {
  public:
    // The counter lives in the test, since the view is gone once its parent window is destroyed.
    explicit CommandView(int* commands) : m_commands(commands) {}
    // Counts before handing over to the normal print path, so the count shows which route the
    // command took and the print itself still happens.
    void OnPrintCommand() {
        ++*m_commands;
        OnFilePrint();
    }
    int* m_commands;
    DECLARE_MESSAGE_MAP()
};

// ThreePageView has no message map of its own, so the chain continues at CView, which handles the
// commands not listed here, such as the preview command sent below.
BEGIN_MESSAGE_MAP(CommandView, CView)
ON_COMMAND(ID_FILE_PRINT, OnPrintCommand)
END_MESSAGE_MAP()

TEST_F(ViewPrinting, PrintFromThePreviewGoesThroughTheViewsOwnCommand) {
    int commands = 0;
    CFrameWnd* main = new CFrameWnd;
    ASSERT_TRUE(main->Create(nullptr, "main"));
    auto* view = new CommandView(&commands);
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), main,
                             AFX_IDW_PANE_FIRST));
    AnswerPrintDialog(PressOk);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    platform::CPrintPreviewFrame* frame = platform::CPrintPreviewFrame::Current();
    ASSERT_NE(frame, nullptr);
    fw::QueueFileDialogAnswer(m_pdf);
    // Presses the Print button in the preview frame by its command number.
    EXPECT_EQ(fw::DlgPress(frame, std::to_string(platform::kPreviewPrint)), "");
    fw::PumpUntilIdle();
    EXPECT_EQ(platform::CPrintPreviewFrame::Current(), nullptr);
    // Exactly one: the preview sent the print command to the view instead of calling OnFilePrint
    // directly, which would have left this at 0.
    EXPECT_EQ(commands, 1);
    EXPECT_EQ(PdfPageSizes(m_pdf).size(), 3u);
    main->DestroyWindow();
}

} // namespace

namespace {

// A view that learns its page count from the printer's page as printing
// begins: one page for every 1000 printer pixels of width.
class LateCountView : public CView {
  public:
    void OnDraw(CDC*) override {}
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override {
        // Integer division drops the rest, so 2480 / 1000 gives 2. The result depends on the
        // printer's page, so it cannot be known before a DC exists.
        info->SetMaxPage(static_cast<UINT>(dc->GetDeviceCaps(HORZRES) / 1000));
    }
};

// For the dialog to show the right range, OnBeginPrinting has to run once before it opens. The
// texts are copied out and compared after printing, so the test also fails if no dialog appeared.
// Cancel ends it there, which is why no file name is queued.
TEST_F(ViewPrinting, ThePrintDialogOffersThePagesAViewCountsAsPrintingBegins) {
    LateCountView view;
    CString from, to;
    AnswerPrintDialog([&](CDialog& d) {
        d.GetDlgItemText(1152, from);
        d.GetDlgItemText(1153, to);
        EXPECT_EQ(fw::DlgPress(&d, "Cancel"), "");
    });
    view.OnFilePrint();
    // A4 portrait at 300 dpi is 2480 pixels wide: two pages.
    EXPECT_EQ(from, "1");
    EXPECT_EQ(to, "2");
}

} // namespace
