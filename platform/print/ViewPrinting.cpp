// The framework's print loop: File > Print and direct print of a view, the
// print dialog preset from the application's printer choice, the pages
// rendered through a printer DC and handed to a print job.
#include "platform/print/PrintPreview.h"
#include "platform/print/Printing.h"

#include "fw/dlg/CommonDialogs.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/App.h"
#include "fw/wnd/DocView.h"

#include <algorithm>

namespace platform {

namespace {

fw::PrinterSelection* g_store = nullptr;

// The print dialog the framework shows: page numbers can be chosen; the
// "PDF file" printer takes the place of printing to a file.
constexpr DWORD kPrintDialogFlags =
    PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_HIDEPRINTTOFILE;

// The print being prepared: the printer DoPreparePrinting settles on.
struct PrintRun {
    fw::PrinterSelection printer;
    bool prepared = false;
    CView* view = nullptr;
};
PrintRun* g_run = nullptr;

class RunScope {
  public:
    explicit RunScope(PrintRun* run) : m_outer(g_run) { g_run = run; }
    ~RunScope() { g_run = m_outer; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

  private:
    PrintRun* m_outer;
};

// A view that learns its page count only as printing begins (from the
// printer's page size) is asked once beforehand, on a printer DC without
// pages, so the print dialog offers the document's pages.
void CountPagesBeforehand(CView* view, CPrintInfo& info, const fw::PrinterSelection& printer) {
    const PageFormat format = PageFormatOf(printer);
    if (!view || !format.IsValid() || info.GetMaxPage() != 0xFFFF) return;
    fw::Surface none(1, 1, fw::Surface::Format::Color32, 0xFFFFFF);
    CDC dc;
    dc.Attach(&none);
    dc.SetPrinting(true);
    dc.SetDeviceCaps(PrinterCaps(format));
    view->OnBeginPrinting(&dc, &info);
    view->OnEndPrinting(&dc, &info);
    dc.Detach();
}

void ShowFailure(const std::string& text) {
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION, BoxText::Utf8);
}

// The application's choice, or the default printer (kept as the
// application's from then on, as its first print fetches it).
bool CurrentPrinter(fw::PrinterSelection& out) {
    if (g_store && !g_store->IsEmpty()) {
        out = *g_store;
        return true;
    }
    if (!fw::GetDefaultPrinter(out)) return false;
    if (g_store) *g_store = out;
    return true;
}

WORD ToWord(UINT n) {
    return static_cast<WORD>(std::clamp<UINT>(n, 1, 0xFFFF));
}

bool PreparePrinting(CPrintInfo* info) {
    if (!info) return false;
    fw::PrinterSelection printer;
    if (!CurrentPrinter(printer)) {
        ShowFailure("There is no printer to print on.");
        return false;
    }
    if (!info->m_bPreview && !info->m_bDirect && g_run)
        CountPagesBeforehand(g_run->view, *info, printer);
    info->m_nFromPage = info->GetMinPage();
    info->m_nToPage = info->GetMaxPage();
    if (!info->m_bPreview && !info->m_bDirect) {
        CPrintDialog own(FALSE, kPrintDialogFlags);
        CPrintDialog& dlg = info->m_pPD ? *info->m_pPD : own;
        dlg.m_pd.nMinPage = ToWord(info->GetMinPage());
        dlg.m_pd.nMaxPage = std::max(dlg.m_pd.nMinPage, ToWord(info->GetMaxPage()));
        dlg.m_pd.nFromPage = dlg.m_pd.nMinPage;
        dlg.m_pd.nToPage = dlg.m_pd.nMaxPage;
        dlg.SetPrinterSelection(printer);
        if (dlg.DoModal() != IDOK) return false;
        printer = dlg.GetPrinterSelection();
        if (printer.IsEmpty()) {
            ShowFailure("There is no printer to print on.");
            return false;
        }
        if (g_store) *g_store = printer;
        if (dlg.PrintRange()) {
            info->m_nFromPage = static_cast<UINT>(dlg.GetFromPage());
            info->m_nToPage = static_cast<UINT>(dlg.GetToPage());
        }
    }
    if (g_run) {
        g_run->printer = printer;
        g_run->prepared = true;
    }
    return true;
}

bool PrintsToFile(const fw::PrinterSelection& printer) {
    return printer.device == kPdfFilePrinter || printer.output == "FILE:";
}

// The name the PDF file dialog proposes: the document's title without its
// extension.
std::string ProposedName(CView* view) {
    CDocument* doc = view->GetDocument();
    std::string title = doc ? doc->GetTitle().str() : std::string();
    size_t dot = title.rfind('.');
    if (dot != std::string::npos && dot > 0) title.erase(dot);
    return title.empty() ? std::string() : title + ".pdf";
}

bool AskForPdfFile(CView* view, std::string& path) {
    const std::string name = ProposedName(view);
    CFileDialog dlg(FALSE, "pdf", name.empty() ? nullptr : name.c_str(),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "PDF file(*.pdf)|*.PDF||");
    if (dlg.DoModal() != IDOK) return false;
    path = dlg.GetPathName().str();
    return !path.empty();
}

} // namespace

// ---------------------------------------------------------------------------

std::string UnknownPaper(const fw::PrinterSelection& printer) {
    return "\"" + printer.device + "\" cannot print on paper " + std::to_string(printer.paperSize) +
           " in orientation " + std::to_string(printer.orientation) + ".";
}

void SetPrinterSelectionStore(fw::PrinterSelection* store) {
    g_store = store;
}

PageFormat PageFormatOf(const fw::PrinterSelection& printer) {
    PageFormat f;
    f.paperSize = printer.paperSize;
    f.orientation = printer.orientation;
    f.dpiX = f.dpiY = 300;
    return f;
}

fw::DeviceCaps PrinterCaps(const PageFormat& format) {
    fw::DeviceCaps caps;
    caps.technology = DT_RASPRINTER;
    caps.horzRes = format.WidthPixels();
    caps.vertRes = format.HeightPixels();
    caps.bitsPixel = 32;
    caps.logPixelsX = format.dpiX;
    caps.logPixelsY = format.dpiY;
    // The whole sheet is printable: no offset, the physical page is the page.
    caps.horzSizeMm = static_cast<int>(format.WidthPoints() * 25.4 / 72.0 + 0.5);
    caps.vertSizeMm = static_cast<int>(format.HeightPoints() * 25.4 / 72.0 + 0.5);
    caps.physicalWidth = caps.horzRes;
    caps.physicalHeight = caps.vertRes;
    caps.physicalOffsetX = 0;
    caps.physicalOffsetY = 0;
    return caps;
}

// ---------------------------------------------------------------------------

ViewPagePrinter::ViewPagePrinter(CView* view, CPrintInfo& info, const PageFormat& format)
    : m_view(view), m_info(info),
      m_page(format.WidthPixels(), format.HeightPixels(), fw::Surface::Format::Color32, 0xFFFFFF),
      m_dc(std::make_unique<CDC>()) {
    m_dc->Attach(&m_page);
    m_dc->SetPrinting(true);
    m_dc->SetDeviceCaps(PrinterCaps(format));
}

ViewPagePrinter::~ViewPagePrinter() {
    End();
}

void ViewPagePrinter::Begin() {
    if (m_begun) return;
    m_begun = true;
    m_view->OnBeginPrinting(m_dc.get(), &m_info);
    // The view may have learnt its page count only now.
    const UINT lo = m_info.GetMinPage(), hi = std::max(lo, m_info.GetMaxPage());
    m_info.m_nFromPage = std::clamp(m_info.m_nFromPage, lo, hi);
    m_info.m_nToPage = std::clamp(m_info.m_nToPage, lo, hi);
}

bool ViewPagePrinter::Render(UINT page) {
    if (!m_begun) Begin();
    m_page.Fill(0xFFFFFF);
    // Each page starts from the same DC state, whatever the last one set.
    const int saved = m_dc->SaveDC();
    m_info.m_nCurPage = page;
    m_info.m_bContinuePrinting = TRUE;
    m_view->OnPrepareDC(m_dc.get(), &m_info);
    bool printed = m_info.m_bContinuePrinting != FALSE;
    if (printed) {
        m_info.m_rectDraw.SetRect(0, 0, m_dc->GetDeviceCaps(HORZRES), m_dc->GetDeviceCaps(VERTRES));
        m_dc->DPtoLP(&m_info.m_rectDraw);
        m_view->OnPrint(m_dc.get(), &m_info);
    }
    m_dc->RestoreDC(saved);
    return printed;
}

void ViewPagePrinter::End() {
    if (!m_begun) return;
    m_begun = false;
    m_view->OnEndPrinting(m_dc.get(), &m_info);
}

// ---------------------------------------------------------------------------

bool PreparePrint(CView* view, CPrintInfo& info, fw::PrinterSelection& printer) {
    PrintRun run;
    run.view = view;
    {
        RunScope scope(&run);
        if (!view->OnPreparePrinting(&info)) return false;
    }
    // A view that prepared without DoPreparePrinting prints on the current
    // printer.
    if (!run.prepared && !CurrentPrinter(run.printer)) {
        ShowFailure("There is no printer to print on.");
        return false;
    }
    printer = run.printer;
    return true;
}

bool PrintView(CView* view, bool direct) {
    if (!view) return false;
    CPrintInfo info;
    info.m_bDirect = direct ? TRUE : FALSE;
    CPrintDialog dialog(FALSE, kPrintDialogFlags);
    info.m_pPD = &dialog;
    fw::PrinterSelection printer;
    if (!PreparePrint(view, info, printer)) return false;
    // A paper this program does not know (a number stored by another
    // printer's driver) is refused before anything is asked or written.
    const PageFormat format = PageFormatOf(printer);
    if (!format.IsValid()) {
        ShowFailure(UnknownPaper(printer));
        return false;
    }
    std::string output;
    const bool toFile = PrintsToFile(printer);
    if (toFile && !AskForPdfFile(view, output)) return false;

    PrintJob job;
    bool ok = job.Start(toFile ? std::string(kPdfFilePrinter) : printer.device, format, output,
                        std::max(1, printer.copies));
    std::string error = job.Error();
    if (!ok) {
        ShowFailure(error);
        return false;
    }
    ViewPagePrinter pages(view, info, format);
    pages.Begin();
    for (UINT page = info.GetFromPage(); ok; ++page) {
        if (!pages.Render(page)) break;
        ok = job.AddPage(pages.Page());
        if (page >= info.GetToPage()) break; // also where the count would wrap
    }
    // The view is done before the job is handed on (spooling may take a
    // while).
    pages.End();
    if (ok) ok = job.Finish();
    if (!ok) {
        error = job.Error();
        job.Abort();
        ShowFailure(error);
    }
    return ok;
}

void InstallViewPrinting() {
    fw::SetPreparePrintingHook(PreparePrinting);
    fw::SetPrintHook([](CView* view, bool preview, bool direct) {
        if (preview)
            PreviewView(view);
        else
            PrintView(view, direct);
    });
}

} // namespace platform
