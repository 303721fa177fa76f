// The device context: a software raster over an fw::Surface with the
// semantics the program's drawing relies on (lines without their last pixel,
// mix modes, ternary raster operations with monochrome/colour conversion by
// text and background colour, mapping modes, clipping, saved states, text
// through the font engine).  A window's DC is attached to the part of the
// screen surface the window covers; a memory DC draws into the bitmap
// selected into it; a printer DC is attached to a page surface and carries
// the printer's device caps.
#pragma once

#include "fw/core/CString.h"
#include "fw/gdi/FontEngine.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/gdi/GdiTypes.h"
#include "fw/gdi/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

// What GetDeviceCaps reports; zero resolutions and bit counts mean those of
// the surface drawn into.
struct DeviceCaps {
    int technology = DT_RASDISPLAY;
    int horzRes = 0;
    int vertRes = 0;
    int bitsPixel = 0;
    int logPixelsX = 96;
    int logPixelsY = 96;
    int horzSizeMm = 0;
    int vertSizeMm = 0;
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
};

// One logged primitive of a recording DC.
enum class GdiCall {
    MoveTo,
    LineTo,
    Polyline,
    Polygon,
    Rectangle,
    Ellipse,
    Arc,
    FillRect,
    FillSolidRect,
    FrameRect,
    InvertRect,
    DrawFocusRect,
    SetPixel,
    PatBlt,
    BitBlt,
    StretchBlt,
    TextOut,
    DrawText
};

struct GdiRecord {
    GdiCall call = GdiCall::MoveTo;
    std::vector<CPoint> logical; // the call's points (rectangles as two corners)
    std::vector<CPoint> device;  // the same points in device units
    std::string text;            // text calls: the bytes drawn
    DWORD rop = 0;               // blits: the raster operation
    COLORREF colour = 0;         // FillSolidRect and SetPixel: the colour asked for
    int penStyle = PS_SOLID;
    int penWidth = 1;
    COLORREF penColour = 0;
    int brushStyle = BS_SOLID;
    COLORREF brushColour = 0;
    COLORREF textColour = 0;
    COLORREF bkColour = 0;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
};

} // namespace fw

class CDC {
  public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Draws into deviceArea of the surface: device (0, 0) is the area's
    // top-left corner and nothing outside the area is touched.  The device
    // caps report the whole surface (a window's DC reports the screen).
    void Attach(fw::Surface* surface, const CRect& deviceArea);
    void Attach(fw::Surface* surface);
    void Detach();
    // Limits all drawing to a device rectangle (a window's part that is
    // visible, or the area a paint message repaints).  Unlike the clip set
    // with IntersectClipRect, SelectClipRgn(nullptr) and RestoreDC keep it.
    void SetSystemClip(const CRect& deviceRect);
    void ClearSystemClip() { m_hasSystemClip = false; }
    // A memory DC with a 1 x 1 monochrome bitmap until a bitmap is selected.
    // Like the platform's, it reports the reference DC's device caps
    // (resolution, colours, printer), not those of the bitmap selected.
    BOOL CreateCompatibleDC(CDC* reference);
    BOOL DeleteDC();
    // The surface drawn into (the selected bitmap's for a memory DC).
    fw::Surface* GetSurface() const;
    CRect GetDeviceArea() const { return m_area; }

    BOOL IsPrinting() const { return m_printing ? TRUE : FALSE; }
    void SetPrinting(bool printing) { m_printing = printing; }
    void SetDeviceCaps(const fw::DeviceCaps& caps) { m_caps = caps; }
    int GetDeviceCaps(int index) const;

    // Objects.  Each returns the object selected before (the stock object
    // when nothing else was); null for a null or not created object.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return m_s.penObj; }
    CBrush* GetCurrentBrush() const { return m_s.brushObj; }
    CFont* GetCurrentFont() const { return m_s.fontObj; }
    CBitmap* GetCurrentBitmap() const { return m_s.bitmapObj; }

    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_s.textColour; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_s.bkColour; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_s.bkMode; }
    int SetROP2(int rop2);
    int GetROP2() const { return m_s.rop2; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_s.textAlign; }
    int SetStretchBltMode(int mode);
    int GetStretchBltMode() const { return m_s.stretchMode; }

    // Mapping.  MM_TEXT ignores extents; MM_ANISOTROPIC maps
    // device = (logical - window origin) * viewport extent / window extent
    // + viewport origin, rounded to the nearest pixel (halves away from 0).
    int SetMapMode(int mode);
    int GetMapMode() const { return m_s.mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
    CPoint GetWindowOrg() const { return m_s.winOrg; }
    CPoint OffsetWindowOrg(int dx, int dy);
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const { return m_s.winExt; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
    CPoint GetViewportOrg() const { return m_s.vpOrg; }
    CPoint OffsetViewportOrg(int dx, int dy);
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const { return m_s.vpExt; }
    void LPtoDP(POINT* pts, int count = 1) const;
    void LPtoDP(RECT* r) const;
    void LPtoDP(SIZE* s) const;
    void DPtoLP(POINT* pts, int count = 1) const;
    void DPtoLP(RECT* r) const;
    void DPtoLP(SIZE* s) const;

    // Clipping (logical units in, logical units out).
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const RECT& r) {
        return IntersectClipRect(r.left, r.top, r.right, r.bottom);
    }
    int SelectClipRgn(std::nullptr_t);
    int GetClipBox(RECT* r) const;

    int SaveDC();
    // -1 restores the last saved state; a positive number the state SaveDC
    // returned, dropping the ones saved after it.
    BOOL RestoreDC(int saved);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_s.pos; }
    BOOL Polyline(const POINT* pts, int count);
    BOOL Polygon(const POINT* pts, int count);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const RECT& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    // The part of the ellipse's outline counter-clockwise from the radial
    // through (x1, y1) to the radial through (x2, y2).
    BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    BOOL Arc(const RECT& r, POINT start, POINT end) {
        return Arc(r.left, r.top, r.right, r.bottom, start.x, start.y, end.x, end.y);
    }

    void FillRect(const RECT& r, CBrush* brush);
    // Also leaves the background colour set to c, as callers expect.
    void FillSolidRect(const RECT& r, COLORREF c);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
        FillSolidRect(CRect(x, y, x + cx, y + cy), c);
    }
    void FrameRect(const RECT& r, CBrush* brush);
    void InvertRect(const RECT& r);
    // Dotted frame of alternate pixels, inverted: drawing it again removes it.
    void DrawFocusRect(const RECT& r);
    COLORREF SetPixel(int x, int y, COLORREF c);
    COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }

    BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs,
                    DWORD rop);

    // Text: CP932 bytes; a negative length means up to the terminating NUL.
    BOOL TextOut(int x, int y, LPCTSTR text, int len);
    BOOL TextOut(int x, int y, const CString& text);
    int DrawText(LPCTSTR text, int len, RECT* r, UINT format);
    int DrawText(const CString& text, RECT* r, UINT format);
    CSize GetTextExtent(LPCTSTR text, int len) const;
    CSize GetTextExtent(const CString& text) const;
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;

  protected:
    // Called with every primitive when recording is on (the recording DC).
    virtual void OnRecord(const fw::GdiRecord&) {}
    bool m_recording = false;

  private:
    struct State {
        CPen* penObj = nullptr;
        CBrush* brushObj = nullptr;
        CFont* fontObj = nullptr;
        CBitmap* bitmapObj = nullptr;
        std::shared_ptr<fw::Surface> bitmap;
        int penStyle = PS_SOLID;
        int penWidth = 0;
        COLORREF penColour = 0;
        int brushStyle = BS_SOLID;
        COLORREF brushColour = RGB(255, 255, 255);
        LOGFONT font;
        COLORREF textColour = RGB(0, 0, 0);
        COLORREF bkColour = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        int rop2 = R2_COPYPEN;
        UINT textAlign = TA_LEFT | TA_TOP;
        int stretchMode = BLACKONWHITE;
        int mapMode = MM_TEXT;
        CPoint winOrg, vpOrg;
        CSize winExt{1, 1}, vpExt{1, 1};
        bool hasClip = false;
        CRect clip; // device units
        CPoint pos;
        int styleStep = 0; // where a styled pen's pattern continues
    };

    struct Span;
    fw::Surface* Target() const;
    CPoint AreaOrigin() const;
    CRect DeviceClip() const;
    CPoint ToDevice(int x, int y) const;
    CRect ToDeviceRect(int l, int t, int r, int b) const;
    int DevicePenWidth() const;
    std::uint32_t PixelOf(COLORREF c) const;
    std::uint32_t Mask() const;
    void Mix(int x, int y, std::uint32_t colour);
    void MixSpans(const std::vector<Span>& spans, std::uint32_t colour);
    void Rop3Rect(const CRect& device, DWORD rop, std::uint32_t pattern);
    void DrawLineDevice(CPoint a, CPoint b);
    BOOL Blit(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop);
    std::shared_ptr<fw::FontFace> Face() const;
    std::u32string Decode(LPCTSTR text, int len) const;
    int AdvanceOf(const std::u32string& s, const fw::FontFace& face) const;
    void TextOutDevice(CPoint origin, const std::u32string& s, const fw::FontFace& face,
                       int underlineIndex);
    void Record(fw::GdiCall call, std::vector<CPoint> pts, std::string text = {}, DWORD rop = 0,
                COLORREF colour = 0);
    int ScaleX(int v) const;
    int ScaleY(int v) const;
    int UnscaleX(int v) const;
    int UnscaleY(int v) const;

    fw::Surface* m_surface = nullptr;
    CRect m_area;
    CBitmap m_defaultBitmap; // a memory DC's 1 x 1 monochrome bitmap
    bool m_hasSystemClip = false;
    CRect m_systemClip;
    bool m_memory = false;
    bool m_printing = false;
    fw::DeviceCaps m_caps;
    State m_s;
    std::vector<State> m_saved;
    mutable std::shared_ptr<fw::FontFace> m_face;
    mutable LOGFONT m_faceFor;
    mutable bool m_faceValid = false;
};

// Reads rows of a bitmap as a device-independent bitmap of 1, 24 or 32 bits
// per pixel described by info (biWidth, biHeight: positive for bottom-up rows,
// biBitCount).  Rows are padded to 4 bytes; start and lines count DIB rows
// (from the bottom for bottom-up).  bits must hold lines rows; with bits null
// only the header (size, image size) and colour table are filled in.  The
// width used is the bitmap's own; returns the rows copied, 0 on error.
int GetDIBits(CDC* dc, CBitmap* bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
