// What platform/print offers: the printers the user can choose (the CUPS
// destinations and the "PDF file" pseudo-printer), the page formats, and
// print jobs that take rendered pages (fw::Surface, colour or monochrome, at
// the printer's resolution) and either write them to a PDF file the user
// names or hand the PDF to CUPS with `lp`.
#pragma once

#include "fw/gdi/Surface.h"

#include <cstdio>
#include <string>
#include <vector>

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

} // namespace platform
