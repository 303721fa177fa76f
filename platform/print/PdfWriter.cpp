/*
 * Draws rendered page images into a PDF through cairo, one image to a sheet. Open creates a
 * temporary file, AddPage converts a surface to a cairo image and paints it, and Close finishes
 * the PDF and renames it to its final name. Cairo's output comes back through a callback that
 * writes to the open file and records a failure in m_out, which AddPage and Close check. Abort is
 * the common cleanup, used before opening, after errors and at destruction.
 */
#include "platform/print/Printing.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The largest image side cairo accepts.
constexpr int kMaxImageSide = 32767;

// Cairo calls this whenever it has output ready, which may be long after the drawing call that
// caused it. The failed flag stays set after the first short write, so later chunks are refused
// without touching the file.
cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<detail::PdfOutput*>(closure);
    if (out->failed || std::fwrite(data, 1, length, out->file) != length) {
        out->failed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
    void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A monochrome page becomes a 1-bit mask of its ink (the pixels that are 0),
// painted black: the PDF then carries one bit per pixel.
SurfacePtr InkMask(const fw::Surface& page) {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_A1, page.Width(), page.Height()));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < page.Height(); ++y) {
        // Cairo's stride for A1 is a multiple of four bytes, so a row can be addressed as 32-bit
        // words. It can be wider than the page needs, and the whole of it is cleared, padding
        // included.
        auto* words = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        std::memset(words, 0, static_cast<size_t>(stride));
        const std::uint32_t* row = page.Row(y);
        for (int x = 0; x < page.Width(); ++x) {
            if (row[x] != 0) continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
            // Cairo orders A1 bits by the machine's byte order, lowest bit first here. Pixel 35
            // lands in word 1 (35 >> 5), bit 3 (35 & 31).
            words[x >> 5] |= 1u << (x & 31);
#else
            words[x >> 5] |= 0x80000000u >> (x & 31);
#endif
        }
    }
    // Cairo must be told that the pixels were changed behind its back, or it may use stale
    // contents.
    cairo_surface_mark_dirty(image.get());
    return image;
}

// Colour pages are 0x00RRGGBB, which is cairo's RGB24 layout.
SurfacePtr ColourImage(const fw::Surface& page) {
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.Width(), page.Height()));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(image.get());
    unsigned char* data = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    for (int y = 0; y < page.Height(); ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        const std::uint32_t* row = page.Row(y);
        for (int x = 0; x < page.Width(); ++x)
            out[x] = row[x] & 0x00FFFFFFu;
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}

} // namespace

bool PdfWriter::Fail(const std::string& why) {
    m_error = why;
    return false;
}

bool PdfWriter::Open(const std::string& path) {
    // Opening again discards an unfinished file, so one writer can serve several jobs in turn.
    Abort();
    m_error.clear();
    m_pages = 0;
    if (path.empty()) return Fail("no file name for the PDF");
    // The temporary file shares the target's folder, which keeps the final rename within one file
    // system.
    m_tempPath = path + ".XXXXXX";
    int fd = mkstemp(m_tempPath.data());
    if (fd < 0) {
        m_tempPath.clear();
        return Fail("cannot create \"" + path + "\": " + std::strerror(errno));
    }
    // mkstemp creates the file readable by its owner alone; the finished PDF should be readable by
    // others too.
    fchmod(fd, 0644);
    m_out.file = fdopen(fd, "wb");
    if (!m_out.file) {
        // fdopen takes over the descriptor only when it succeeds, so it is closed by hand here.
        // Abort then removes the temporary file.
        close(fd);
        Abort();
        return Fail("cannot create \"" + path + "\"");
    }
    m_path = path;
    return true;
}

bool PdfWriter::AddPage(const fw::Surface& page, const PageFormat& format) {
    if (!m_out.file) return Fail("no PDF file is open");
    if (!format.IsValid()) return Fail("the page format is not valid");
    if (page.Width() <= 0 || page.Height() <= 0) return Fail("the page is empty");
    if (page.Width() > kMaxImageSide || page.Height() > kMaxImageSide)
        return Fail("the page is too large to print");

    const double width = format.WidthPoints(), height = format.HeightPoints();
    // The surface waits for the first page because cairo wants a size when it is created.
    if (!m_pdf) {
        m_pdf = cairo_pdf_surface_create_for_stream(WriteChunk, &m_out, width, height);
        if (cairo_surface_status(m_pdf) != CAIRO_STATUS_SUCCESS)
            return Fail("cannot start the PDF");
    }
    // Sizes the sheet about to be drawn, so pages of one PDF may differ in format. It has to come
    // before any drawing on that page.
    cairo_pdf_surface_set_size(m_pdf, width, height);

    SurfacePtr image = page.IsMono() ? InkMask(page) : ColourImage(page);
    if (!image) return Fail("not enough memory for the page");
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(m_pdf));
    std::unique_ptr<cairo_pattern_t, PatternDeleter> pattern(
        cairo_pattern_create_for_surface(image.get()));
    // One page pixel is 1/dpi inch; pixels stay sharp squares when enlarged.
    cairo_scale(cr.get(), 72.0 / format.dpiX, 72.0 / format.dpiY);
    cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_NEAREST);
    if (page.IsMono()) {
        cairo_set_source_rgb(cr.get(), 0, 0, 0);
        // Only the ink is painted; the white of a monochrome page is left as bare paper.
        cairo_mask(cr.get(), pattern.get());
    } else {
        cairo_set_source(cr.get(), pattern.get());
        cairo_rectangle(cr.get(), 0, 0, page.Width(), page.Height());
        cairo_fill(cr.get());
    }
    // Ends this sheet, so the next AddPage draws on a fresh one.
    cairo_show_page(cr.get());
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS || m_out.failed)
        return Fail(m_out.failed ? "cannot write \"" + m_path + "\"" : "cannot draw the page");
    ++m_pages;
    return true;
}

bool PdfWriter::Close() {
    if (!m_out.file) return Fail("no PDF file is open");
    // This also covers a null m_pdf, since a counted page means the surface was created.
    if (m_pages == 0) {
        Abort();
        return Fail("there is no page to print");
    }
    // Finishing sends the rest of the PDF through WriteChunk, so it comes before the flush, and
    // the status is read before the surface is destroyed.
    cairo_surface_finish(m_pdf);
    bool ok = cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS && !m_out.failed;
    cairo_surface_destroy(m_pdf);
    m_pdf = nullptr;
    // The call stands left of && so that it runs even after an earlier failure; the file must be
    // closed in either case. Syncing before the rename keeps the final name from pointing at data
    // not yet on disk.
    ok = std::fflush(m_out.file) == 0 && ok;
    ok = fsync(fileno(m_out.file)) == 0 && ok;
    ok = std::fclose(m_out.file) == 0 && ok;
    m_out.file = nullptr;
    if (ok && std::rename(m_tempPath.c_str(), m_path.c_str()) != 0) ok = false;
    // Abort clears m_path, and the message below still needs it.
    std::string path = m_path;
    if (!ok) {
        Abort();
        return Fail("cannot write \"" + path + "\"");
    }
    m_tempPath.clear();
    Abort();
    return true;
}

// May be called in any state, and repeatedly. It leaves m_error and m_pages alone, so both can
// still be read after Close.
void PdfWriter::Abort() {
    if (m_pdf) {
        // Finishing would write the rest of the file; the file is thrown away.
        m_out.failed = true;
        cairo_surface_destroy(m_pdf);
        m_pdf = nullptr;
    }
    // The file is closed after the surface is destroyed, because destroying it can still call
    // WriteChunk with m_out.
    if (m_out.file) std::fclose(m_out.file);
    m_out = {};
    if (!m_tempPath.empty()) unlink(m_tempPath.c_str());
    m_tempPath.clear();
    m_path.clear();
}

} // namespace platform
