// What platform/print offers: the printers the user can choose (the CUPS
// destinations and the "PDF file" pseudo-printer), the page formats, and
// print jobs that take rendered pages (fw::Surface, colour or monochrome, at
// the printer's resolution) and either write them to a PDF file the user
// names or hand the PDF to CUPS with `lp`; and the framework's print loop
// and print preview of views, which render pages through a printer DC.
#pragma once

#include "fw/dlg/PrinterChoice.h"
#include "fw/gdi/CDC.h"
#include "fw/gdi/Surface.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CView;
struct CPrintInfo;

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

// The pseudo-printer that writes a PDF file; it is always in the list.
extern const char kPdfFilePrinter[];

// Paper sizes by their device-mode paper numbers (the values the program
// stores as "PaperSize").
struct PaperSize {
    int code;
    const char* name;
    double widthMm, heightMm; // portrait
};
const std::vector<PaperSize>& PaperSizes();
const PaperSize* FindPaperSize(int code); // null for an unknown number

// Device-mode numbers the program stores as "PaperSize" and "Orientation".
enum : int { kPaperLetter = 1, kPaperA4 = 9 };
enum : int { kPortrait = 1, kLandscape = 2 };

// The page a printer prints on: the paper, its orientation and the
// resolution pages are rendered at.  The whole sheet is printable.
struct PageFormat {
    int paperSize = kPaperA4;
    int orientation = kPortrait;
    int dpiX = 300, dpiY = 300;

    bool IsValid() const;       // known paper, orientation and 1..2400 dpi
    double WidthPoints() const; // 1/72 inch
    double HeightPoints() const;
    int WidthPixels() const; // at dpiX, rounded
    int HeightPixels() const;
};

// "PDF file" first, then the CUPS destinations (none when CUPS has none or
// is not installed).
std::vector<std::string> ListPrinters();
// The CUPS default destination, or "PDF file" when there is none.
std::string DefaultPrinter();

namespace detail {
struct PdfOutput {
    std::FILE* file = nullptr;
    bool failed = false; // a write went wrong
};
} // namespace detail

// Writes pages into a PDF file.  The file is written beside its final name
// and renamed over it by Close, so a failed or abandoned job never destroys
// an existing file and never leaves a partial one.
class PdfWriter {
  public:
    PdfWriter() = default;
    ~PdfWriter() { Abort(); }
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    bool Open(const std::string& path);
    // One page of the given format; the surface is drawn from the top-left
    // corner at the format's resolution (monochrome pixels 0 are ink).
    bool AddPage(const fw::Surface& page, const PageFormat& format);
    // Finishes the file; false (the target untouched) when anything failed
    // or no page was added.
    bool Close();
    void Abort();

    int PageCount() const { return m_pages; }
    const std::string& Error() const { return m_error; }

  private:
    bool Fail(const std::string& why);

    std::string m_path, m_tempPath, m_error;
    detail::PdfOutput m_out;
    cairo_surface_t* m_pdf = nullptr;
    int m_pages = 0;
};

// Hands ListPrinters and DefaultPrinter to fw's print dialogs.
void InstallPrinterProvider();

// Sends a PDF file to a CUPS destination: `lp -d printer [-n copies] file`.
bool SendToPrinter(const std::string& printer, const std::string& pdfPath, int copies = 1,
                   std::string* error = nullptr);

// A print job to a printer of ListPrinters(): pages go into a PDF, which
// Finish writes to outputPath (the "PDF file" printer) or hands to CUPS.
class PrintJob {
  public:
    PrintJob() = default;
    ~PrintJob() { Abort(); }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // copies counts for CUPS printers; a PDF file holds the pages once.
    bool Start(const std::string& printer, const PageFormat& format,
               const std::string& outputPath = std::string(), int copies = 1);
    bool AddPage(const fw::Surface& page);
    bool Finish();
    void Abort();

    const PageFormat& Format() const { return m_format; }
    int PageCount() const { return m_writer.PageCount(); }
    const std::string& Error() const { return m_error; }

  private:
    PdfWriter m_writer;
    PageFormat m_format;
    std::string m_printer, m_pdfPath, m_error;
    int m_copies = 1;
    bool m_spooled = false; // the PDF is a temporary file for CUPS
};

// --- Printing views --------------------------------------------------------

// Installs the framework's print hooks: File > Print (with the print dialog),
// direct print (without it) and File > Print Preview of every view.
void InstallViewPrinting();
// The printer choice printing starts from and keeps the print dialog's
// choice in: the application's (it must outlive printing; null: none, and
// each print starts from the default printer).
void SetPrinterSelectionStore(fw::PrinterSelection* store);

// The page format of a printer choice: its paper and orientation at 300 dpi.
PageFormat PageFormatOf(const fw::PrinterSelection& printer);
// Why a printer choice has no valid page format (the message shown).
std::string UnknownPaper(const fw::PrinterSelection& printer);
// What a printer DC over a page of the format reports.
fw::DeviceCaps PrinterCaps(const PageFormat& format);

// The view's part of a print job, shared by printing and the preview: a
// printer DC over a white page, OnBeginPrinting, then for each page
// OnPrepareDC and OnPrint, and OnEndPrinting at the end.
class ViewPagePrinter {
  public:
    ViewPagePrinter(CView* view, CPrintInfo& info, const PageFormat& format);
    ~ViewPagePrinter(); // ends printing when it was begun
    ViewPagePrinter(const ViewPagePrinter&) = delete;
    ViewPagePrinter& operator=(const ViewPagePrinter&) = delete;

    // OnBeginPrinting, then keeps the page range within the view's pages.
    void Begin();
    // Renders a page: false (nothing drawn) when the view says the document
    // has ended before it.
    bool Render(UINT page);
    void End();
    // The view is gone: nothing more is asked of it.
    void Forget() { m_begun = false; }

    const fw::Surface& Page() const { return m_page; }

  private:
    CView* m_view;
    CPrintInfo& m_info;
    fw::Surface m_page;
    std::unique_ptr<CDC> m_dc;
    bool m_begun = false;
};

// The view's OnPreparePrinting, which calls DoPreparePrinting: the print
// dialog unless the info is for a preview or a direct print.  Gives the
// printer chosen; false when the view or the user declined.
bool PreparePrint(CView* view, CPrintInfo& info, fw::PrinterSelection& printer);
// File > Print of a view: the print dialog (none when direct), the file name
// for the "PDF file" printer, the pages, the job.  Failures are shown in a
// message box; false when nothing was printed.
bool PrintView(CView* view, bool direct);
// File > Print Preview: opens the preview frame over the program.
void PreviewView(CView* view);

} // namespace platform
