/*
 * Runs one print job by passing pages to a PdfWriter and then delivering the PDF. For the PDF file
 * printer the writer's target is the user's own path; for any other printer it is a temporary
 * file, which Finish sends on and deletes. Start comes first, then AddPage for each page, then
 * Finish or Abort.
 */
#include "platform/print/Printing.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace platform {

bool PrintJob::Start(const std::string& printer, const PageFormat& format,
                     const std::string& outputPath, int copies) {
    Abort();
    m_error.clear();
    if (!format.IsValid()) {
        m_error = "the page format is not valid";
        return false;
    }
    if (copies < 1 || copies > 9999) {
        m_error = "the number of copies is not valid";
        return false;
    }
    m_format = format;
    m_copies = copies;
    m_printer = printer;
    m_spooled = printer != kPdfFilePrinter;
    if (m_spooled) {
        // A name of our own in the temporary folder, reserved by creating it;
        // the writer's file replaces it when the PDF is complete.
        std::error_code ec;
        std::string folder = std::filesystem::temp_directory_path(ec).string();
        if (ec || folder.empty()) folder = "/tmp";
        m_pdfPath = folder + "/velmora-print-XXXXXX.pdf";
        // The 4 is the length of ".pdf", which mkstemps keeps after the part it fills in.
        int fd = mkstemps(m_pdfPath.data(), 4);
        if (fd < 0) {
            m_pdfPath.clear();
            m_error = "cannot create a temporary file for printing";
            return false;
        }
        close(fd);
    } else {
        if (outputPath.empty()) {
            m_error = "no file name for the PDF";
            return false;
        }
        m_pdfPath = outputPath;
    }
    if (!m_writer.Open(m_pdfPath)) {
        m_error = m_writer.Error();
        // Removes the reserved temporary file, if there is one.
        Abort();
        return false;
    }
    return true;
}

bool PrintJob::AddPage(const fw::Surface& page) {
    if (m_writer.AddPage(page, m_format)) return true;
    m_error = m_writer.Error();
    return false;
}

bool PrintJob::Finish() {
    bool ok = m_writer.Close();
    if (!ok) m_error = m_writer.Error();
    if (ok && m_spooled) ok = SendToPrinter(m_printer, m_pdfPath, m_copies, &m_error);
    // Deleted only after SendToPrinter has returned, and also when writing failed.
    if (m_spooled && !m_pdfPath.empty()) unlink(m_pdfPath.c_str());
    m_pdfPath.clear();
    return ok;
}

void PrintJob::Abort() {
    m_writer.Abort();
    // The m_spooled test keeps a PDF at the user's own path from being deleted.
    if (m_spooled && !m_pdfPath.empty()) unlink(m_pdfPath.c_str());
    m_pdfPath.clear();
    m_spooled = false;
}

} // namespace platform
