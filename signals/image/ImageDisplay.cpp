/*
 * Converts image planes into a 32-bit bitmap and paints it, and draws the graphs and red texts of
 * the monitors. A bitmap is made first by MakeImageBitmap and can then be drawn by
 * DrawImageBitmap. The drawing functions put back the pen, bitmap or text colour they replaced, so
 * the caller's device context goes on as before.
 */
#include "signals/image/ImageDisplay.h"

#include <new>
#include <string>
#include <vector>

#include "fw/core/crt.h"

namespace {

// Right-aligned in a field of width characters, as printf's "%<width>...".
CString Padded(const CString& text, size_t width) {
    const std::string& s = text.str();
    return s.size() >= width ? text : CString(std::string(width - s.size(), ' ') + s);
}

// Keeps the low eight bits, so values outside 0 .. 255 wrap and are not clipped: 256 becomes 0 and
// -1 becomes 255.
std::uint8_t StoredByte(double v) {
    return static_cast<std::uint8_t>(DoubleToInt32(v) & 0xFF);
}

} // namespace

BOOL MakeImageBitmap(const ImagePlanes& planes, int width, int height, CBitmap& bitmap) {
    // Multiplied in 64 bits, as 65536 x 65536 would overflow an int. The planes may be longer than
    // the image, so only too few values are refused.
    const long long n = static_cast<long long>(width) * height;
    if (width < 1 || height < 1 || n > planes.Length()) return FALSE;
    std::vector<std::uint8_t> bgrx;
    try {
        bgrx.resize(static_cast<size_t>(n) * 4);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    for (long long k = 0; k < n; ++k) {
        // The bytes of a pixel go blue, green, red; the fourth keeps the 0 from resize. At four
        // bytes per pixel the rows need no padding.
        bgrx[4 * k] = StoredByte(planes.Blue()[k]);
        bgrx[4 * k + 1] = StoredByte(planes.Green()[k]);
        bgrx[4 * k + 2] = StoredByte(planes.Red()[k]);
    }
    // The old bitmap is dropped only when the new pixels are ready, so the failures above leave it
    // usable.
    bitmap.DeleteObject();
    return bitmap.CreateBitmap(width, height, 1, 32, bgrx.data());
}

void DrawImageBitmap(CDC* dc, CBitmap& bitmap, int x, int y) {
    const CSize size = bitmap.GetBitmapDimension();
    CDC memory;
    if (!memory.CreateCompatibleDC(dc)) return;
    CBitmap* old = memory.SelectObject(&bitmap);
    dc->BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory context before that is destroyed, and so that a later
    // MakeImageBitmap can delete it.
    memory.SelectObject(old);
}

void PlotGraph(CDC* dc, int x0, int y0, const double* data, COLORREF colour,
               const GraphSettings& graph) {
    const int h = graph.halfHeight, m = graph.fullScale, n = graph.points, d = graph.step;
    const int right = x0 + n * d;
    // As a double it keeps the fractions of the axis labels: 200 points at a rate of 1000 give
    // 0.1000 in the middle and 0.2000 at the right end.
    const double rate = graph.rate;
    dc->TextOut(x0 - 55, y0 - h - 8, Padded(VFormatInt(m), 7));
    dc->TextOut(x0 - 55, y0 + h - 8, Padded(VFormatInt(-m), 6));
    dc->TextOut(x0 - 20, y0 - 8, CString("0"));
    dc->TextOut(x0 + n * d / 2 - 30, y0 + h + 8, Padded(VFormatFixed((n / 2) / rate, 4), 7));
    dc->TextOut(right - 30, y0 + h + 8, Padded(VFormatFixed(n / rate, 4), 7));

    CPen grid(PS_DOT, 1, RGB(100, 100, 100));
    CPen* old = dc->SelectObject(&grid);
    for (int y : {y0, y0 - h, y0 + h}) {
        dc->MoveTo(x0, y);
        dc->LineTo(right, y);
    }
    for (int x : {x0, x0 + n * d / 2, right}) {
        dc->MoveTo(x, y0 - h);
        dc->LineTo(x, y0 + h);
    }

    CPen pen(PS_SOLID, 1, colour);
    dc->SelectObject(&pen);
    // Pixel offset from the zero line, negative for positive values because y grows downwards, and
    // held within the frame. With h = 100 and m = 50, a value of 25 gives -50, while 80 gives -160
    // and is held at -100.
    auto offset = [&](int k) {
        int y = DoubleToInt32(-h * data[k] / m);
        return y < -h ? -h : y > h ? h : y;
    };
    // Reads data[0] to data[n - 1], so data must hold graph.points values. Each one gets a stem
    // from the zero line, and its tip is joined to the one before.
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * d, y = y0 + offset(i);
        if (i > 0) {
            dc->MoveTo(x - d, y0 + offset(i - 1));
            dc->LineTo(x, y);
        }
        dc->MoveTo(x, y0);
        dc->LineTo(x, y);
    }
    // old is still the caller's pen, since the second SelectObject did not overwrite it. Both
    // local pens are thus deselected before they are destroyed.
    dc->SelectObject(old);
}

void DrawRedLines(CDC* dc, int x, int y, const CString& text) {
    const COLORREF old = dc->SetTextColor(RGB(255, 0, 0));
    const std::string& s = text.str();
    size_t start = 0;
    // For "ab\r\ncd" start runs 0, 4, 8 and stops beyond the size of 6. Because of <=, a text that
    // ends in a line break yields one more, empty line.
    for (int line = 0; start <= s.size(); ++line) {
        size_t end = s.find("\r\n", start);
        if (end == std::string::npos) end = s.size();
        dc->TextOut(x, y + 16 * line, CString(s.substr(start, end - start)));
        start = end + 2;
    }
    dc->SetTextColor(old);
}
