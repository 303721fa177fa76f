// CPelkView: printing, the sheet exports and the bitmap copy.  Every image
// is the sheet drawn black on white (draw mode 2) at zoom 1:1 into a
// monochrome off-screen bitmap; printing enlarges it to the printer's
// pixels, the exports write it as a BMP file, a BID bit image or the
// clipboard's packed DIB.
//
// Exports never damage what they replace: the image is rendered first and
// the file written beside its target and renamed over it, so a failed
// export leaves an existing file as it was and no partial file behind.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/PelkView.h"
#include "editor/PrintOpt.h"
#include "fw/core/CFile.h"
#include "fw/core/paths.h"
#include "fw/core/profile.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/FileDialog.h"
#include "fw/dlg/MessageBox.h"
#include "fw/dlg/PrinterChoice.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkDraw.h"

namespace {

constexpr int kPageOverlap = 24;       // sheet units shared by neighbouring pages
constexpr int kBandRows = 500;         // sheet rows rendered at a time by the exports
constexpr int kPrintBandBytes = 64000; // printer bytes sent at a time
// The printing layer renders every page at 300 dpi, the PDF file printer
// and the CUPS printers alike.
constexpr int kPrinterRenderDpi = 300;
constexpr int kNoPrinterResolution = 200;
constexpr LONG kPixelsPerMetre = 5906; // 150 dpi
constexpr int kBmpHeaderBytes = 14 + 40 + 8;
constexpr int kBidHeaderBytes = 32;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

int ReadOption(const char* key, int def) {
    const CString& ini = ThePelkViewEnv().m_strIniFile;
    if (ini.IsEmpty()) return def;
    return static_cast<int>(GetPrivateProfileInt("Option", key, def, ini));
}

// The stored "PrintRes": 0 (automatic) or a resolution in the dialog's
// range.  Anything else was not written by the dialog and counts as
// automatic, so it never becomes a divisor or a page size.
int StoredPrintResolution() {
    const int v = ReadOption("PrintRes", 0);
    return v >= CPrintOpt::kMinResolution && v <= CPrintOpt::kMaxResolution ? v : 0;
}

void Put16(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The 40-byte information header of a 1-bit bottom-up DIB and its colour
// table (0 black, 1 white).
void PutDibHeader(std::vector<BYTE>& out, int width, int height) {
    const DWORD image = static_cast<DWORD>(DibRowBytes(width, 1)) * static_cast<DWORD>(height);
    Put32(out, 40);
    Put32(out, static_cast<DWORD>(width));
    Put32(out, static_cast<DWORD>(height));
    Put16(out, 1); // planes
    Put16(out, 1); // bits per pixel
    Put32(out, 0); // no compression
    Put32(out, image);
    Put32(out, static_cast<DWORD>(kPixelsPerMetre));
    Put32(out, static_cast<DWORD>(kPixelsPerMetre));
    Put32(out, 0); // colours used
    Put32(out, 0); // colours important
    const BYTE table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    out.insert(out.end(), table, table + 8);
}

// A monochrome bitmap selected into a memory device context.
struct MonoCanvas {
    CBitmap bitmap;
    CDC dc;
    CBitmap* old = nullptr;

    bool Create(int width, int height) {
        if (width <= 0 || height <= 0) return false;
        if (!bitmap.CreateBitmap(width, height, 1, 1, nullptr)) return false;
        if (!dc.CreateCompatibleDC(nullptr)) return false;
        old = dc.SelectObject(&bitmap);
        return true;
    }
    ~MonoCanvas() {
        if (old) dc.SelectObject(old);
    }
    // The rows [first, first + count) of the bitmap as bottom-up DIB rows
    // (the lowest row first); false unless all of them were read.
    bool ReadDibRows(int first, int count, BYTE* bits) {
        BITMAPINFO info{};
        BITMAPINFOHEADER& h = info.bmiHeader;
        h.biSize = sizeof(BITMAPINFOHEADER);
        h.biWidth = bitmap.GetBitmapDimension().cx;
        h.biHeight = bitmap.GetBitmapDimension().cy;
        h.biPlanes = 1;
        h.biBitCount = 1;
        const int start = static_cast<int>(h.biHeight) - first - count;
        if (first < 0 || count <= 0 || start < 0) return false;
        return GetDIBits(&dc, &bitmap, static_cast<UINT>(start), static_cast<UINT>(count), bits,
                         &info, DIB_RGB_COLORS) == count;
    }
};

// Draws the sheet area (sheet units) black on white into the top-left of
// the canvas: the border (when asked) and every level of the document, or
// only the objects of list.
void RenderSheet(CPelkView& view, CDC& dc, const CRect& area, bool border,
                 const std::vector<CPelkObj*>* list) {
    view.m_rcClip = area;
    dc.PatBlt(0, 0, area.Width(), area.Height(), WHITENESS);
    const CPoint oldOrigin = dc.SetWindowOrg(area.left, area.top);
    if (list) {
        view.DrawObjects(&dc, *list, kDrawBlack, 0);
    } else if (CPelkDoc* doc = view.GetDocument()) {
        if (border) view.DrawSheetBorder(&dc, kDrawBlack);
        view.DrawAllLevels(&dc, doc, kDrawBlack);
    }
    dc.SetWindowOrg(oldOrigin);
}

// Pages needed to cover length with pages of the given size that overlap
// by 24 units.  A page of 24 units or less cannot overlap: such pages lie
// side by side.  With no printable page at all one (empty) page is printed.
int PagesFor(int length, int page) {
    if (page <= 0 || length <= page) return 1;
    const int step = page > kPageOverlap ? page - kPageOverlap : page;
    return (length - page + step - 1) / step + 1;
}

int PageStep(int page) {
    return page > kPageOverlap ? page - kPageOverlap : std::max(page, 0);
}

// Printer pixels of a length in sheet units.
int PrinterPixels(int units, int dpi, int resolution) {
    if (resolution <= 0 || dpi <= 0 || units <= 0) return 0;
    return static_cast<int>(static_cast<long long>(dpi) * units / resolution);
}

void ShowExportFailure(const char* utf8) {
    ThePelkViewEnv().MessageBox(fw::Utf8ToCp932(utf8).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// --- output mode -------------------------------------------------------------------

void CPelkView::BeginOutput() {
    PelkViewEnv& env = ThePelkViewEnv();
    PelkDrawEnv& draw = ThePelkDrawEnv();
    SavedOutputState& s = m_savedOutput;
    if (s.depth++ == 0) {
        s.zoomNum = m_nZoomNum;
        s.zoomDen = m_nZoomDen;
        s.zoomLevel = m_nZoomLevel;
        s.grid = env.m_bDisplayGrid;
        s.partFrame = env.m_bDisplayPartFrame;
        s.drawPartFrame = draw.m_bDisplayPartFrame;
        s.showPartNumber = draw.m_bShowPartNumber;
        s.showPartName = draw.m_bShowPartName;
        s.clip = m_rcClip;
    }
    SetZoom(0);
    env.m_bDisplayGrid = FALSE;
    env.m_bDisplayPartFrame = FALSE;
    m_bPrintSheetFrame = ReadOption("PrintSheetFrame", 1) != 0;
    m_bPrint058 = ReadOption("Print058", 0) != 0;
    draw.m_bShowPartNumber = ReadOption("PrintPartNum", 1) != 0;
    draw.m_bShowPartName = ReadOption("PrintPartName", 1) != 0;
}

void CPelkView::EndOutput() {
    SavedOutputState& s = m_savedOutput;
    if (s.depth == 0 || --s.depth > 0) return;
    PelkViewEnv& env = ThePelkViewEnv();
    PelkDrawEnv& draw = ThePelkDrawEnv();
    m_nZoomNum = s.zoomNum;
    m_nZoomDen = s.zoomDen;
    m_nZoomLevel = s.zoomLevel;
    env.m_bDisplayGrid = s.grid;
    env.m_bDisplayPartFrame = s.partFrame;
    draw.m_bDisplayPartFrame = s.drawPartFrame;
    draw.m_bShowPartNumber = s.showPartNumber;
    draw.m_bShowPartName = s.showPartName;
    m_rcClip = s.clip;
    m_bPrintSheetFrame = TRUE;
}

// --- page layout -------------------------------------------------------------------

int CPelkView::GetPrintResolution(CDC* pDC) {
    const int d = std::min(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
    if (d <= 0) return 1;
    return d / std::max(1, d / 150);
}

void CPelkView::GetPageSize(CDC* pDC, int resolution) {
    m_nPrinterDpiX = pDC->GetDeviceCaps(LOGPIXELSX);
    m_nPrinterDpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    m_nPrintResX = m_nPrintResY = resolution;
    const int horz = pDC->GetDeviceCaps(HORZRES), vert = pDC->GetDeviceCaps(VERTRES);
    // A quarter inch of margin on an axis longer than two inches.
    m_nMarginX = horz > 2 * m_nPrinterDpiX ? m_nPrinterDpiX / 4 : 0;
    m_nMarginY = vert > 2 * m_nPrinterDpiY ? m_nPrinterDpiY / 4 : 0;
    auto units = [resolution](int pixels, int dpi) {
        if (pixels <= 0 || dpi <= 0 || resolution <= 0) return 0;
        return static_cast<int>(static_cast<long long>(pixels) * resolution / dpi);
    };
    m_nPageWidth = units(horz - 2 * m_nMarginX, m_nPrinterDpiX);
    m_nPageHeight = units(vert - 2 * m_nMarginY, m_nPrinterDpiY);
}

int CPelkView::CountPages() {
    const CSize sheet = SheetSize();
    m_nPagesAcross = PagesFor(sheet.cx, m_nPageWidth);
    m_nPagesDown = PagesFor(sheet.cy, m_nPageHeight);
    return m_nPagesAcross * m_nPagesDown;
}

CRect CPelkView::GetPageRect(int page) const {
    if (page < 1) return CRect(0, 0, 0, 0);
    const int across = std::max(1, m_nPagesAcross);
    const int row = (page - 1) / across, column = (page - 1) % across;
    const CSize sheet = SheetSize();
    const int x = PageStep(m_nPageWidth) * column, y = PageStep(m_nPageHeight) * row;
    const int w = std::clamp<int>(std::min<int>(m_nPageWidth, sheet.cx - x), 0, sheet.cx);
    const int h = std::clamp<int>(std::min<int>(m_nPageHeight, sheet.cy - y), 0, sheet.cy);
    return CRect(x, y, x + w, y + h);
}

// --- printing ------------------------------------------------------------------------

void CPelkView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    m_nPrintResSetting = StoredPrintResolution();
    GetPageSize(pDC, m_nPrintResSetting ? m_nPrintResSetting : GetPrintResolution(pDC));
    const int pages = CountPages();
    if (pInfo) pInfo->SetMaxPage(static_cast<UINT>(pages));
}

void CPelkView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const int page = pInfo ? static_cast<int>(pInfo->m_nCurPage) : 1;
    BeginOutput();
    if (m_bPrint058)
        PrintPageCompat(pDC, page);
    else
        PrintPage(pDC, page);
    EndOutput();
}

namespace {

// A page's sheet area drawn at one pixel per unit, and its size on paper in
// printer pixels.
struct PrintedPage {
    MonoCanvas image;
    int w = 0, h = 0, bw = 0, bh = 0;
};

// False when there is nothing to print.
bool RenderPrintPage(CPelkView& view, int page, PrintedPage& out) {
    const CRect area = view.GetPageRect(page);
    out.w = area.Width();
    out.h = area.Height();
    out.bw = PrinterPixels(out.w, view.m_nPrinterDpiX, view.m_nPrintResX);
    out.bh = PrinterPixels(out.h, view.m_nPrinterDpiY, view.m_nPrintResY);
    if (out.bw <= 0 || out.bh <= 0 || !out.image.Create(out.w, out.h)) return false;
    RenderSheet(view, out.image.dc, area, view.m_bPrintSheetFrame != 0, nullptr);
    return true;
}

} // namespace

void CPelkView::PrintPage(CDC* pDC, int page) {
    PrintedPage pg;
    if (!RenderPrintPage(*this, page, pg)) return;
    const int w = pg.w, h = pg.h, bw = pg.bw, bh = pg.bh;
    MonoCanvas& image = pg.image;

    // The enlarged page goes out band by band.  Each band is stretched from
    // the page image into a band bitmap of its own, exactly as one copy of
    // the whole page would place it, so the bands join without a seam.
    // A page narrower than a byte, or wider than a whole band, still goes
    // out a row or more at a time.
    const int bandRows = std::clamp(kPrintBandBytes / std::max(1, bw / 8), 1, bh);
    MonoCanvas band;
    if (!band.Create(bw, bandRows)) return;
    const COLORREF oldText = pDC->SetTextColor(kBlack);
    const COLORREF oldBk = pDC->SetBkColor(kWhite);
    for (int start = 0; start < bh; start += bandRows) {
        const int rows = std::min(bandRows, bh - start);
        band.dc.StretchBlt(0, -start, bw, bh, &image.dc, 0, 0, w, h, SRCCOPY);
        pDC->BitBlt(m_nMarginX, m_nMarginY + start, bw, rows, &band.dc, 0, 0, SRCCOPY);
    }
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

void CPelkView::PrintPageCompat(CDC* pDC, int page) {
    PrintedPage pg;
    if (!RenderPrintPage(*this, page, pg)) return;
    const COLORREF oldText = pDC->SetTextColor(kBlack);
    const COLORREF oldBk = pDC->SetBkColor(kWhite);
    pDC->StretchBlt(m_nMarginX, m_nMarginY, pg.bw, pg.bh, &pg.image.dc, 0, 0, pg.w, pg.h, SRCCOPY);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}

// --- images --------------------------------------------------------------------------

int CPelkView::WriteSheetDib(CFile& file, const std::vector<CPelkObj*>& list, const CRect& r) {
    const int width = r.Width(), height = r.Height();
    if (width <= 0 || height <= 0) return 0;
    MonoCanvas band;
    if (!band.Create(width, kBandRows)) return 0;
    const size_t rowBytes = static_cast<size_t>(DibRowBytes(width, 1));
    std::vector<BYTE> bits(rowBytes * kBandRows);
    std::vector<BYTE> header;
    PutDibHeader(header, width, height);
    try {
        file.Write(header.data(), static_cast<UINT>(header.size()));
        // Bottom-up: the lowest band first, each band's rows from its bottom.
        for (int bottom = r.bottom; bottom > r.top; bottom -= kBandRows) {
            const int top = std::max<int>(r.top, bottom - kBandRows);
            const int rows = bottom - top;
            RenderSheet(*this, band.dc, CRect(r.left, top, r.right, bottom), false, &list);
            if (!band.ReadDibRows(0, rows, bits.data())) return 0;
            file.Write(bits.data(), static_cast<UINT>(rowBytes * static_cast<size_t>(rows)));
        }
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

int CPelkView::WriteBitmapFile(const char* path) {
    const CSize sheet = SheetSize();
    const int width = sheet.cx, height = sheet.cy;
    MonoCanvas canvas;
    if (!canvas.Create(width, height)) return 0;
    const size_t image = static_cast<size_t>(DibRowBytes(width, 1)) * static_cast<size_t>(height);
    std::vector<BYTE> out;
    out.reserve(kBmpHeaderBytes + image);
    out.push_back('B');
    out.push_back('M');
    Put32(out, static_cast<DWORD>(image + kBmpHeaderBytes));
    Put32(out, 0); // two reserved words
    Put32(out, kBmpHeaderBytes);
    PutDibHeader(out, width, height);
    out.resize(kBmpHeaderBytes + image);
    RenderSheet(*this, canvas.dc, CRect(0, 0, width, height), m_bPrintSheetFrame != 0, nullptr);
    // Bits that cannot all be read make no file.
    if (!canvas.ReadDibRows(0, height, out.data() + kBmpHeaderBytes)) return 0;
    return fw::WriteFileSafely(path, out.data(), out.size()) ? 1 : 0;
}

int CPelkView::WriteBidFile(const char* path) {
    const CSize sheet = SheetSize();
    const int width = sheet.cx, height = sheet.cy;
    char header[kBidHeaderBytes + 1] = {};
    const int n =
        std::snprintf(header, sizeof header, "%4dx%4d Bit Image Data     \r\n", width, height);
    if (n != kBidHeaderBytes - 1) return 0; // a size the header cannot hold
    header[kBidHeaderBytes - 1] = 0x1A;
    MonoCanvas band;
    if (!band.Create(width, kBandRows)) return 0;
    const size_t rowBytes = static_cast<size_t>((width + 7) / 8);
    const size_t wordRow = static_cast<size_t>(MonoRowBytes16(width));
    std::vector<BYTE> bits(wordRow * kBandRows);
    std::vector<BYTE> out(header, header + kBidHeaderBytes);
    out.reserve(kBidHeaderBytes + rowBytes * static_cast<size_t>(height));
    for (int top = 0; top < height; top += kBandRows) {
        const int bottom = std::min(height, top + kBandRows);
        const int rows = bottom - top;
        RenderSheet(*this, band.dc, CRect(0, top, width, bottom), m_bPrintSheetFrame != 0, nullptr);
        const DWORD need = static_cast<DWORD>(wordRow * static_cast<size_t>(rows));
        if (band.bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data()) < need)
            return 0;
        // The bitmap holds 1 for white; the file 1 for ink.
        for (int y = 0; y < rows; ++y) {
            const BYTE* row = bits.data() + wordRow * static_cast<size_t>(y);
            for (size_t i = 0; i < rowBytes; ++i)
                out.push_back(static_cast<BYTE>(~row[i]));
        }
    }
    return fw::WriteFileSafely(path, out.data(), out.size()) ? 1 : 0;
}

// --- commands ------------------------------------------------------------------------

void CPelkView::OnExportSheet(UINT nID) {
    EndTool();
    const bool bmp = nID == ID_FILE_EXPORT_BMP;
    CString name;
    if (CPelkDoc* doc = GetDocument())
        fw::SplitPath(doc->GetTitle(), nullptr, nullptr, &name, nullptr);
    CFileDialog dlg(FALSE, bmp ? "bmp" : "bid", name.IsEmpty() ? nullptr : name.c_str(),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    bmp ? "Bitmap file(*.bmp)|*.BMP||" : "BID file(*.bid)|*.BID||", this);
    // The title is a resource text (UTF-8): the dialog converts it.
    dlg.m_ofn.lpstrTitle = bmp ? "出力先ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ名の設定" : "出力先BIDﾌｧｲﾙ名の設定";
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    BeginOutput();
    BeginWaitCursor();
    const int ok = bmp ? WriteBitmapFile(path) : WriteBidFile(path);
    EndWaitCursor();
    EndOutput();
    // Shown once the screen's state is back, so a repaint under the box
    // draws the screen as it was.
    if (!ok)
        ShowExportFailure(bmp ? "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ出力に失敗しました" : "BIDﾌｧｲﾙ出力に失敗しました");
}

void CPelkView::OnPrintOptions() {
    PelkViewEnv& env = ThePelkViewEnv();
    if (env.restorePrinterSetup) env.restorePrinterSetup();
    int automatic = kNoPrinterResolution;
    fw::PrinterSelection printer;
    if (fw::GetDefaultPrinter(printer)) {
        CDC dc;
        fw::DeviceCaps caps;
        caps.technology = DT_RASPRINTER;
        caps.logPixelsX = caps.logPixelsY = kPrinterRenderDpi;
        dc.SetPrinting(true);
        dc.SetDeviceCaps(caps);
        automatic = GetPrintResolution(&dc);
    }
    CPrintOpt dlg(this);
    dlg.m_bSheetFrame = ReadOption("PrintSheetFrame", 1) != 0;
    dlg.m_bPartNumber = ReadOption("PrintPartNum", 1) != 0;
    dlg.m_bPartName = ReadOption("PrintPartName", 1) != 0;
    dlg.m_bCompatible = ReadOption("Print058", 0) != 0;
    dlg.m_nResolution = StoredPrintResolution();
    dlg.m_nAutoResolution = automatic;
    if (dlg.DoModal() != IDOK) return;
    WriteOption("PrintSheetFrame", dlg.m_bSheetFrame);
    WriteOption("PrintPartNum", dlg.m_bPartNumber);
    WriteOption("PrintPartName", dlg.m_bPartName);
    WriteOption("Print058", dlg.m_bCompatible);
    WriteOption("PrintRes", dlg.m_nResolution);
}

void CPelkView::OnEditCopyBitmap() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    BeginOutput();
    doc->m_pfnWriteSheetDib = [this](CFile& file, const std::vector<CPelkObj*>& list,
                                     const CRect& rect) { return WriteSheetDib(file, list, rect); };
    doc->CopySelection(1);
    doc->m_pfnWriteSheetDib = nullptr;
    EndOutput();
}
