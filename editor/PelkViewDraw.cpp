// CPelkView drawing: device-context preparation with the view's zoom, the
// painting order, grid, sheet border with zone labels, the objects by level
// list and layer, and the exclusive-or overlays with their shown flags.
#include <algorithm>

#include "editor/CommentTextRenderer.h"
#include "editor/PelkView.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkDraw.h"
#include "schematic/PelkObjects.h"

namespace {

// As an exclusive-or colour, red flips just the red channel, so drawing the same shape twice
// restores the picture. Black leaves pixels unchanged under exclusive-or.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A focus rectangle (dotted exclusive-or) given in screen units.
void FocusRect(CDC* dc, const CRect& r) {
    dc->DrawFocusRect(r);
}

} // namespace

// For the screen, the base class sets the scroll origin, drawing is clipped to the sheet, and the
// remaining clip box is stored in m_rcClip in sheet units. At 1:2 a box 400 pixels wide becomes
// 800 units. The drawing methods cull by m_rcClip, so this has to run for a DC before they use it.
// When printing, m_rcClip is left untouched and the caller must have set it.
void CPelkView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (pDC->IsPrinting()) {
        pDC->SetMapMode(MM_TEXT);
        return;
    }
    CScrollView::OnPrepareDC(pDC, pInfo);
    CSize sheet = SheetSize();
    pDC->IntersectClipRect(0, 0, ToScreen(sheet.cx), ToScreen(sheet.cy));
    CRect box;
    pDC->GetClipBox(&box);
    m_rcClip = ToSheet(box);
}

void CPelkView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    DrawGrid(pDC);
    DrawSheetBorder(pDC, kDrawNormal);
    DrawAllLevels(pDC, doc, kDrawNormal);
    // The overlays that were on the screen are drawn again over the fresh
    // picture, so a repaint keeps them.
    const BOOL sel = m_bSelectionShown, frame = m_bFrameShown, band = m_bRubberBandShown,
               preview = m_bPreviewShown, cross = m_bCrossShown;
    // Each overlay method returns early if its flag says the overlay is already shown. The fresh
    // picture has none of them, so the flags are cleared before the calls below. A paint DC clips
    // to the invalid area, so overlay pixels outside it are not inverted a second time.
    m_bSelectionShown = m_bFrameShown = m_bRubberBandShown = m_bPreviewShown = m_bCrossShown =
        FALSE;
    if (sel) DrawSelection(pDC, doc, kDrawXor, TRUE);
    if (frame) DrawSelectionFrame(pDC, doc, TRUE);
    if (band) DrawRubberBand(pDC, TRUE);
    if (preview) DrawToolPreview(pDC, TRUE);
    if (cross) DrawCrossCursor(pDC, TRUE);
}

void CPelkView::DrawGrid(CDC* pDC) {
    // The dots are set at unscaled sheet coordinates, which match screen units only at zoom level
    // 0.
    if (m_nZoomLevel != 0 || !ThePelkViewEnv().m_bDisplayGrid) return;
    // Rounds up to the next multiple of 10, so a clip top of 23 starts at 30 and one of 30 stays
    // at 30.
    for (int y = (m_rcClip.top + 9) / 10 * 10; y < m_rcClip.bottom; y += 10)
        for (int x = (m_rcClip.left + 9) / 10 * 10; x < m_rcClip.right; x += 10)
            pDC->SetPixel(x, y, kRed);
}

// Draws the outer edge and an inner frame 10 units inside it, one side at a time and only where
// the clip box reaches that side. Modes without kDrawNormal draw in black. The zone labels follow
// at zoom level 0 if a text renderer exists.
void CPelkView::DrawSheetBorder(CDC* pDC, int mode) {
    CSize sheet = SheetSize();
    const int w = ToScreen(sheet.cx), h = ToScreen(sheet.cy);
    const int f = ToScreen(10);
    const COLORREF colour = (mode & kDrawNormal) ? kYellow : kBlack;
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = pDC->SelectObject(&pen);
    const CRect& c = m_rcClip;
    if (c.left < 11) {
        pDC->MoveTo(f, f);
        pDC->LineTo(f, h - f);
        if (c.left < 1) {
            pDC->MoveTo(0, 0);
            pDC->LineTo(0, h - 1);
        }
    }
    if (c.top < 11) {
        pDC->MoveTo(f, f);
        pDC->LineTo(w - f, f);
        if (c.top < 1) {
            pDC->MoveTo(0, 0);
            pDC->LineTo(w - 1, 0);
        }
    }
    if (c.right >= w - 10) {
        pDC->MoveTo(w - f, f);
        // LineTo leaves out its end pixel; the extra 1 fills the bottom right corner of the inner
        // frame.
        pDC->LineTo(w - f, h - f + 1);
        if (c.right >= w - 1) {
            pDC->MoveTo(w - 1, 0);
            pDC->LineTo(w - 1, h);
        }
    }
    if (c.bottom >= h - 10) {
        pDC->MoveTo(f, h - f);
        pDC->LineTo(w - f, h - f);
        if (c.bottom >= h - 1) {
            pDC->MoveTo(0, h - 1);
            pDC->LineTo(w - 1, h - 1);
        }
    }
    // The pen must leave the DC before its destructor deletes it.
    pDC->SelectObject(old);

    CommentTextRenderer* text = ThePelkViewEnv().m_pCommentRenderer;
    if (m_nZoomLevel != 0 || !text) return;
    const UINT textMode = static_cast<UINT>(mode);
    int column = 0;
    // Zones are 200 units wide with the label at the centre: a sheet 1000 units wide gets A to E
    // at 100, 300, 500, 700 and 900, along both the top and the bottom.
    for (int x = 100; x < sheet.cx; x += 200, ++column) {
        char s[2] = {static_cast<char>('A' + column), 0};
        text->DrawText(nullptr, pDC, x, f - 2, s, 1, colour, textMode, FALSE, TRUE, 1, 1);
        text->DrawText(nullptr, pDC, x, h - 2, s, 1, colour, textMode, FALSE, TRUE, 1, 1);
    }
    int row = 1;
    for (int y = 100; y < sheet.cy; y += 200, ++row) {
        // A row has room for one digit, so row 10 is labelled 0 and row 11 is labelled 1.
        char s[2] = {static_cast<char>('0' + row % 10), 0};
        text->DrawText(nullptr, pDC, 2, y, s, 1, colour, textMode, FALSE, TRUE, 1, 1);
        text->DrawText(nullptr, pDC, w - f + 1, y, s, 1, colour, textMode, FALSE, TRUE, 1, 1);
    }
}

// Draws the objects of one list that pass the filter and touch m_rcClip. The filter decides which
// objects are drawn, the mode how they look. Layers are taken from the view's own document;
// without a document all 16 layers count as visible.
void CPelkView::DrawObjects(CDC* pDC, const std::vector<CPelkObj*>& list, int mode, int filter) {
    CPelkDoc* doc = GetDocument();
    const WORD visible = doc ? doc->m_wVisibleLayers : 0xFFFF;
    // The objects draw part frames by the same switch the hit tests use.
    ThePelkDrawEnv().m_bDisplayPartFrame = ThePelkViewEnv().m_bDisplayPartFrame;
    for (CPelkObj* obj : list) {
        if (!obj || (obj->m_nFlags & kPelkDeleted)) continue;
        if (!(filter & kDrawAllLayers) && !(visible & (1u << (obj->m_nLayer & 15)))) continue;
        if (filter & kDrawStretching) {
            bool a = (obj->m_nFlags & kPelkFirstEnd) != 0,
                 b = (obj->m_nFlags & kPelkSecondEnd) != 0;
            // Both ends selected, or neither, means the object is not being stretched.
            if (a == b) continue;
        }
        // With texts: a part's name and number reach the clip box by their own
        // rectangles; whether they are drawn is the part-text switches'
        // decision (the print options on paper), not the part frames'.
        DWORD r = obj->IntersectsRect(m_rcClip, 1);
        if (r)
            obj->Draw(pDC, static_cast<int>(r | static_cast<DWORD>(mode)), m_nZoomNum, m_nZoomDen,
                      m_rcClip);
    }
}

// Draws the list of each undo level, from 0 up to and including the undo count. With highlighting
// on, a normal drawing takes two passes: the other layers dimmed, then the edit layer on top in
// normal style.
void CPelkView::DrawAllLevels(CDC* pDC, CPelkDoc* doc, int mode) {
    auto eachLevel = [&](int drawMode) {
        for (int i = 0; i <= doc->GetUndoCount(); ++i)
            if (PelkObjList* list = doc->GetLevelList(i)) DrawObjects(pDC, *list, drawMode, 0);
    };
    if (!doc->m_bHighlightEditLayer || !(mode & kDrawNormal)) {
        eachLevel(mode);
        return;
    }
    const WORD saved = doc->m_wVisibleLayers;
    const WORD edit = static_cast<WORD>(1u << (doc->m_nEditLayer & 15));
    // DrawObjects reads the mask from the document, so it is changed for each pass and must be
    // restored before returning. With mask 0x0007 and edit layer 1, the first pass uses 0x0005 and
    // the second 0x0002.
    doc->m_wVisibleLayers = static_cast<WORD>(saved & ~edit);
    eachLevel(mode | kDrawDimmed);
    doc->m_wVisibleLayers = edit;
    eachLevel(mode);
    doc->m_wVisibleLayers = saved;
}

// Erasing repeats the drawing at m_ptCursor, so the cross must be removed before that point
// changes. It must also go before the option is switched off, since with the option off only the
// flag is cleared and the lines would stay.
void CPelkView::DrawCrossCursor(CDC* pDC, BOOL show) {
    if (!ThePelkViewEnv().m_bCrossCursor) {
        m_bCrossShown = FALSE;
        return;
    }
    if (!show && !m_bCrossShown) return;
    if (show && m_bCrossShown) return; // already on the screen: a second XOR would remove it
    // The left edge lies off the sheet, so the top edge appears as the horizontal line through the
    // cursor. The next rectangle gives the vertical line by its left edge. On sheets smaller than
    // 5000 by 4000 the far edges are clipped away.
    FocusRect(pDC, ToScreen(CRect(-10, m_ptCursor.y, 5000, 4000)));
    FocusRect(pDC, ToScreen(CRect(m_ptCursor.x, -10, 5000, 4000)));
    m_bCrossShown = show;
}

void CPelkView::DrawRubberBand(CDC* pDC, BOOL show) {
    if (!show && !m_bRubberBandShown) return;
    if (show && m_bRubberBandShown) return;
    // The drag may run in any direction, so the corners are sorted: from (50,80) to (20,100) gives
    // left 20, top 80, right 50, bottom 100. Remove the band before changing either point, or the
    // second drawing will not cancel the first.
    CRect r(
        std::min(m_ptDragStart.x, m_ptDragCurrent.x), std::min(m_ptDragStart.y, m_ptDragCurrent.y),
        std::max(m_ptDragStart.x, m_ptDragCurrent.x), std::max(m_ptDragStart.y, m_ptDragCurrent.y));
    FocusRect(pDC, ToScreen(r));
    m_bRubberBandShown = show;
}

void CPelkView::DrawSelectionFrame(CDC* pDC, CPelkDoc* doc, BOOL show) {
    // Without an edit only the flag is cleared, so a visible frame has to be erased before the
    // edit state is reset.
    if (!doc->m_nEditState) {
        m_bFrameShown = FALSE;
        return;
    }
    if (!show && !m_bFrameShown) return;
    if (show && m_bFrameShown) return;
    CRect r = ToScreen(doc->m_rcSelection);
    // Widened after scaling, so the gap is one pixel at every zoom. The right and bottom edges
    // take 2 because a rectangle's far edges are exclusive: a right side of 150 becomes 152 and is
    // drawn at 151.
    r.left -= 1;
    r.top -= 1;
    r.right += 2;
    r.bottom += 2;
    FocusRect(pDC, r);
    m_bFrameShown = show;
}

// Draws or removes the tool's shape by exclusive-or. Removal draws it again from the current tool,
// points and direction, so it must happen before any of these change.
void CPelkView::DrawToolPreview(CDC* pDC, BOOL show) {
    if (!show && !m_bPreviewShown) return;
    if (show && m_bPreviewShown) return;
    const int oldRop = pDC->SetROP2(R2_XORPEN);
    const int oldBk = pDC->GetBkMode();
    switch (m_nTool) {
    case ID_TOOL_WIRE:
    case ID_TOOL_BUS: {
        CPen pen(PS_SOLID, m_nTool == ID_TOOL_BUS ? 3 : 1, kRed);
        CPen* old = pDC->SelectObject(&pen);
        // From (100,100) to (200,150) the bend is at (200,100) when going horizontally first,
        // otherwise at (100,150).
        CPoint corner = m_bHorizontalFirst ? CPoint(m_ptDragCurrent.x, m_ptDragStart.y)
                                           : CPoint(m_ptDragStart.x, m_ptDragCurrent.y);
        pDC->MoveTo(ToScreen(m_ptDragStart));
        pDC->LineTo(ToScreen(corner));
        pDC->LineTo(ToScreen(m_ptDragCurrent));
        pDC->SelectObject(old);
        break;
    }
    case ID_TOOL_DASH: {
        // In opaque mode the gaps between the dots would be filled with the background colour and
        // inverted too.
        pDC->SetBkMode(TRANSPARENT);
        CPen pen(PS_DOT, 1, kRed);
        CPen* old = pDC->SelectObject(&pen);
        pDC->MoveTo(ToScreen(m_ptDragStart));
        pDC->LineTo(ToScreen(m_ptDragCurrent));
        pDC->SelectObject(old);
        break;
    }
    case ID_TOOL_BUS_ENTRY:
    case ID_TOOL_BUS_ENTRY_MIRRORED:
    case ID_TOOL_WIRE_ENTRY:
    case ID_TOOL_WIRE_ENTRY_MIRRORED: {
        CPelkEntry entry;
        // The style is the distance of the tool's id from ID_TOOL_BUS_ENTRY, so renumbering these
        // ids changes the entry that is drawn. The object is temporary and never joins the
        // document.
        entry.SetStyle(static_cast<int>(m_nTool - ID_TOOL_BUS_ENTRY));
        entry.SetPosition(m_ptPreview);
        entry.Draw(pDC, kDrawXor, m_nZoomNum, m_nZoomDen, m_rcClip);
        break;
    }
    case ID_TOOL_JUNCTION: {
        CPelkJunc junc;
        junc.SetPosition(m_ptPreview);
        junc.Draw(pDC, kDrawXor, m_nZoomNum, m_nZoomDen, m_rcClip);
        break;
    }
    default:
        break;
    }
    pDC->SetBkMode(oldBk);
    pDC->SetROP2(oldRop);
    m_bPreviewShown = show;
}

// Draws the floating list either normally or as a removable exclusive-or image. With a drag bitmap
// the image is one block copy plus the stretching objects, whose shape changes as the selection
// moves; without one, each object is drawn.
void CPelkView::DrawSelection(CDC* pDC, CPelkDoc* doc, int mode, BOOL show) {
    const bool xorImage = (mode & kDrawXor) != 0;
    if (xorImage) {
        // The XOR image is drawn once and removed once.
        if (!show && !m_bSelectionShown) return;
        if (show && m_bSelectionShown) return;
    }
    // Normal drawing respects the visible layers; the other modes show the selection whatever
    // layer it is on.
    const int layerFilter = (mode & kDrawNormal) ? 0 : kDrawAllLayers;
    PelkObjList& list = doc->GetFloatingList();
    if (!m_pDragBitmap || !xorImage) {
        DrawObjects(pDC, list, mode, layerFilter);
    } else {
        const CRect& sel = doc->m_rcSelection;
        // The bitmap begins at the rounded origin chosen by BuildDragImage. If the left edge was
        // 123 then, the offset is 3, and after a move to 143 the copy starts at 140. The width and
        // height repeat the formula used there and must stay in step with it.
        const int x = ToScreen(sel.left - m_ptDragBitmapOffset.x);
        const int y = ToScreen(sel.top - m_ptDragBitmapOffset.y);
        const int w = ToScreen(sel.Width()) + 20, h = ToScreen(sel.Height()) + 20;
        CDC mem;
        if (mem.CreateCompatibleDC(pDC)) {
            CBitmap* old = mem.SelectObject(m_pDragBitmap.get());
            // When a monochrome bitmap is copied to a colour DC, 0 bits take the text colour and 1
            // bits the background colour. The drawn lines therefore invert red, while the white
            // ground becomes black and changes nothing.
            COLORREF bk = pDC->SetBkColor(kBlack);
            COLORREF tx = pDC->SetTextColor(kRed);
            pDC->BitBlt(x, y, w, h, &mem, 0, 0, SRCINVERT);
            pDC->SetTextColor(tx);
            pDC->SetBkColor(bk);
            mem.SelectObject(old);
        }
        DrawObjects(pDC, list, mode, kDrawStretching | layerFilter);
    }
    // A normal drawing leaves no removable image behind, so the flag is cleared whatever show
    // says.
    m_bSelectionShown = xorImage ? show : FALSE;
}

// Remove a visible exclusive-or image first: afterwards DrawSelection draws object by object,
// which need not cancel what the bitmap left on the screen.
void CPelkView::DeleteDragImage() {
    m_pDragBitmap.reset();
}

// Renders the floating objects into a monochrome bitmap for DrawSelection. Each early return
// leaves no bitmap, and the selection is then drawn object by object. That happens without an
// edit, for a single object not held by the drag tool, for an image over 3000 by 2000 pixels, or
// when a GDI object cannot be created.
void CPelkView::BuildDragImage() {
    DeleteDragImage();
    CPelkDoc* doc = GetDocument();
    if (!doc || !doc->m_nEditState) return;
    const int state = doc->m_nEditState;
    if ((state & kEditSingle) && !(state & kEditDragTool)) return;
    const CRect& sel = doc->m_rcSelection;
    const int w = ToScreen(sel.Width()) + 20, h = ToScreen(sel.Height()) + 20;
    if (w > 3000 || h > 2000 || w <= 0 || h <= 0) return;
    auto bitmap = std::make_unique<CBitmap>();
    if (!bitmap->CreateBitmap(w, h, 1, 1, nullptr)) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(nullptr)) return;
    CBitmap* old = mem.SelectObject(bitmap.get());
    mem.PatBlt(0, 0, w, h, WHITENESS);
    // A shift by a multiple of 10 scales without remainder at 1:2 and 1:5, so the objects round to
    // the same pixels as on the sheet. A left edge of 123 gives origin 120 and offset 3. The
    // offset is at most 9 for positive coordinates, which the 20 pixel margin covers.
    const CPoint origin(sel.left / 10 * 10, sel.top / 10 * 10);
    m_ptDragBitmapOffset = CPoint(sel.left - origin.x, sel.top - origin.y);
    BeginWaitCursor();
    const CRect all(-100000, -100000, 100000, 100000);
    for (CPelkObj* obj : doc->GetFloatingList()) {
        if (!obj || (obj->m_nFlags & kPelkDeleted)) continue;
        bool a = (obj->m_nFlags & kPelkFirstEnd) != 0, b = (obj->m_nFlags & kPelkSecondEnd) != 0;
        if (a != b) continue; // stretching wires are drawn as objects
        // The document's own object is moved to the bitmap's origin for the drawing and must be
        // moved back by the same amount.
        obj->MoveBy(-origin.x, -origin.y);
        // The low bits 0xA are kDrawBlack and kDrawMono: black lines become the 0 bits that
        // DrawSelection turns red.
        obj->Draw(&mem, static_cast<int>(0xFF00000Au), m_nZoomNum, m_nZoomDen, all);
        obj->MoveBy(origin.x, origin.y);
    }
    EndWaitCursor();
    // A bitmap can be selected into only one DC at a time, so it is released here for
    // DrawSelection's later use.
    mem.SelectObject(old);
    m_pDragBitmap = std::move(bitmap);
}

// Removes the cross, the frame and the rubber band before the window's pixels move, then puts back
// the frame and band. The cross is not redrawn here. With bDoScroll FALSE the frame and band stay,
// since nothing moves.
BOOL CPelkView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    CPelkDoc* doc = GetDocument();
    bool frame = false, band = false;
    if (m_hWnd && doc) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawCrossCursor(&dc, FALSE);
        if (bDoScroll && m_bFrameShown) {
            DrawSelectionFrame(&dc, doc, FALSE);
            frame = true;
        }
        if (bDoScroll && m_bRubberBandShown) {
            DrawRubberBand(&dc, FALSE);
            band = true;
        }
    }
    BOOL result = CScrollView::OnScrollBy(sizeScroll, bDoScroll);
    if (frame || band) {
        // A new DC is prepared because the scroll origin has changed; the first one would place
        // the overlays at the old position.
        CClientDC dc(this);
        OnPrepareDC(&dc);
        if (frame) DrawSelectionFrame(&dc, doc, TRUE);
        if (band) DrawRubberBand(&dc, TRUE);
    }
    return result;
}
