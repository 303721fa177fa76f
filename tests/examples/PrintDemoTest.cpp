// The demo schematic printed with File > Print to a PDF file on the headless
// host: one A4 page whose ink lies where the sheet is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/PelkApp.h"
#include "editor/PelkView.h"
#include "fw/dlg/dlg.h"
#include "fw/wnd/wnd.h"
#include "platform/print/Printing.h"
#include "res/Resources.h"
#include "schematic/PelkDoc.h"
#include "tests/platform_print/PdfTestSupport.h"
#include "tests/support/HostSupport.h"
#include "tests/support/PrintSupport.h"

namespace fs = std::filesystem;

// Starts the program on a headless host with a PDF printer installed, opens the demo through the
// command line and sends the print command. A modal hook presses OK in the print dialog, and a
// queued answer names the output file. The application is destroyed before printing and the host
// are taken down. The PDF is then judged by its page size and, if it can be rendered, by counting
// dark pixels inside and outside the sheet's rectangle.
TEST(PrintDemo, PrintsTheSheetToAPdfFile) {
    testsupport::TempDir dir;
    fw::HeadlessHost host{1024, 768};
    testkit::StartHost(host);
    RegisterProgramResources();
    const std::string ini = dir / "VELMORA.INI";
    std::ofstream(ini) << "[Library]\r\nLIB0=" VELMORA_SOURCE_DIR "/library/VMCMP1.ZPT\r\n";
    const std::string pdf = dir / "demo.pdf";
    testkit::InstallPrinting({"PDF file"}, "PDF file");
    int printDialogs = 0;
    CDialog::SetModalHook([&](CDialog& d) {
        if (!dynamic_cast<CPrintDialog*>(&d)) return;
        ++printDialogs;
        fw::DlgPress(&d, "OK");
    });
    // Declared outside the block because the ink check needs the size after the application and
    // its document are gone.
    CSize sheet;
    {
        auto app = std::make_unique<CPelkApp>();
        platform::SetPrinterSelectionStore(&app->m_printer);
        app->UseIniFile(ini.c_str());
        const std::string demo = std::string(VELMORA_SOURCE_DIR) + "/examples/demo.VL2";
        const char* args[] = {"velmora", demo.c_str()};
        app->SetCommandLine(2, args);
        ASSERT_TRUE(app->InitInstance());
        fw::PumpUntilIdle();
        ASSERT_NE(app->SchematicDocument(), nullptr);
        app->SchematicDocument()->GetSheetSize(&sheet);

        // Queued first because SendMessage returns only after the handler has run, so the answer
        // must already be waiting.
        fw::QueueFileDialogAnswer(pdf);
        app->m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        fw::PumpUntilIdle();
        EXPECT_EQ(printDialogs, 1);
        for (const fw::MessageBoxRecord& box : fw::TakeMessageBoxLog())
            ADD_FAILURE() << box.text;

        // The store points at a member of app, so it is cleared while app still lives and cannot
        // dangle after the block.
        platform::SetPrinterSelectionStore(nullptr);
        testkit::CloseAllWindows();
    }
    testkit::RemovePrinting();
    testkit::StopHost();

    auto sizes = testsupport::PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 1u) << "the demo sheet fits one A4 page";
    // A4 is 210 x 297 mm, and 210 / 25.4 * 72 = 595.276 points.
    EXPECT_NEAR(sizes[0].width, 595.276, 0.01);
    EXPECT_NEAR(sizes[0].height, 841.890, 0.01);
    const int dpi = 100;
    auto page = testsupport::RenderPage(pdf, 1, dpi, false, dir);
    if (!page) GTEST_SKIP() << "pdftoppm is not installed";

    // On a 300 dpi printer the sheet prints at 300 / (300 / 150) = 150 units
    // per inch, a quarter of an inch from the paper's top left corner.
    const double left = 0.25 * dpi, top = 0.25 * dpi;
    // For example, a sheet 600 units wide covers 600 / 150 * 100 = 400 pixels, so right = 25 + 400
    // = 425.
    const double right = left + sheet.cx / 150.0 * dpi, bottom = top + sheet.cy / 150.0 * dpi;
    int inside = 0, outside = 0;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x) {
            // Pixels of mid grey or lighter count as paper.
            if (page->At(x, y) >= 128) continue;
            // A pixel of slack for the rendering's rounding at the edges.
            if (x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1)
                ++inside;
            else
                ++outside;
        }
    EXPECT_GT(inside, 100) << "the sheet's frame and parts leave ink";
    EXPECT_EQ(outside, 0);
}
