// CPelkView: state, message map, tools, mouse, keys, wheel, timers and zoom.
#include "editor/PelkView.h"

#include <algorithm>
#include <cstdlib>

#include "editor/SheetDialogs.h"
#include "fw/core/profile.h"
#include "fw/dlg/MessageBox.h"
#include "fw/wnd/Cursor.h"
#include "fw/wnd/Menu.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"

// Turns mouse, keyboard, wheel, timer and menu input into edits of the schematic document, and
// sets the scale and scroll position of the sheet. Button presses, moves and left releases go
// through CommonStart, which hides the cross cursor and works out the sheet position m_ptCursor. A
// left press sets up a grab, a rubber band or a line, moves update it, and the release selects or
// places objects. Return, Shift and the arrows are turned into the same mouse messages. A new
// selection stays a pending edit (m_nEditState) after the release. Temporary drawing must come off
// before the state it was drawn from changes.
IMPLEMENT_DYNCREATE(CPelkView, CScrollView)

namespace {

constexpr int kGrid = 10;

// The tools that draw from a press to a release. They start at a snapped point and place their
// object in OnLButtonUp.
bool IsLineTool(UINT tool) {
    return tool == ID_TOOL_WIRE || tool == ID_TOOL_BUS || tool == ID_TOOL_DASH;
}
bool IsEntryTool(UINT tool) {
    // Relies on the resource IDs of the four entry forms being consecutive, with the bus entry
    // first and the mirrored wire entry last.
    return tool >= ID_TOOL_BUS_ENTRY && tool <= ID_TOOL_WIRE_ENTRY_MIRRORED;
}
// The tools that place an object with a single press and show a preview that follows the pointer
// while no button is down.
bool IsPointTool(UINT tool) {
    return tool == ID_TOOL_JUNCTION || IsEntryTool(tool);
}

LPARAM PointParam(CPoint p) {
    // Each coordinate keeps its low 16 bits. During a captured drag the pointer can be left of or
    // above the window, so negative values must pass through here as signed 16-bit numbers.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

// The commands that choose a tool (the mirrored entry forms are reached
// only by rotating or mirroring the entry preview).
bool IsToolCommand(UINT id) {
    switch (id) {
    case ID_TOOL_WIRE:
    case ID_TOOL_BUS:
    case ID_TOOL_DASH:
    case ID_TOOL_JUNCTION:
    case ID_TOOL_BUS_ENTRY:
    case ID_TOOL_WIRE_ENTRY:
    case ID_TOOL_LABEL:
    case ID_TOOL_TAG:
    case ID_TOOL_COMMENT:
    case ID_TOOL_PARTS:
    case ID_TOOL_SELECTOR:
    case ID_TOOL_DRAG:
        return true;
    default:
        return false;
    }
}

bool KeyDown(int vk) {
    // The high bit of GetKeyState tells that the key is down; the low bit is the toggle state and
    // must not count.
    return (GetKeyState(vk) & 0x8000) != 0;
}

// The tool keys of the view and their commands.
struct ToolKey {
    // Compared with the virtual key code of WM_KEYDOWN. For letters this is the upper-case
    // character, whatever the state of Shift.
    UINT key;
    UINT command;
};
// Searched by OnKeyDown, which sends the command to the view itself, so a key and its menu item
// take the same way through OnTool.
constexpr ToolKey kToolKeys[] = {
    {'L', ID_TOOL_LABEL}, {'N', ID_TOOL_BUS_ENTRY},  {'P', ID_TOOL_PARTS},
    {'R', ID_TOOL_DRAG},  {'S', ID_TOOL_SELECTOR},   {'T', ID_TOOL_TAG},
    {'W', ID_TOOL_WIRE},  {'B', ID_TOOL_BUS},        {'C', ID_TOOL_COMMENT},
    {'D', ID_TOOL_DASH},  {'E', ID_TOOL_WIRE_ENTRY}, {'J', ID_TOOL_JUNCTION},
};

} // namespace

// The tool range uses the EX form so that OnTool can return FALSE and let an ID of the range that
// it doesn't handle travel on. Cut, Copy and Copy Bitmap share one update handler, as do Attribute
// and the monitor window command. The two export entries are ranges of one ID, which hands the ID
// to OnExportSheet.
BEGIN_MESSAGE_MAP(CPelkView, CScrollView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_CONTEXTMENU()
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEWHEEL()
ON_WM_TIMER()
ON_WM_DESTROY()
ON_COMMAND_EX_RANGE(ID_TOOL_WIRE, ID_TOOL_DRAG, OnTool)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_WIRE, ID_TOOL_DRAG, OnUpdateTool)
ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT, OnUpdateZoomOut)
ON_COMMAND_RANGE(ID_SHEET_SIZE_640X400, ID_SHEET_SIZE_3000X2000, OnSheetSize)
ON_UPDATE_COMMAND_UI_RANGE(ID_SHEET_SIZE_640X400, ID_SHEET_SIZE_3000X2000, OnUpdateSheetSize)
ON_COMMAND(ID_SHEET_SIZE_FREE, OnSheetSizeFree)
ON_UPDATE_COMMAND_UI(ID_SHEET_SIZE_FREE, OnUpdateSheetSize)
ON_COMMAND(ID_VIEW_GRID, OnToggleGrid)
ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateToggleGrid)
ON_COMMAND(ID_VIEW_PARTS_FRAME, OnTogglePartFrame)
ON_UPDATE_COMMAND_UI(ID_VIEW_PARTS_FRAME, OnUpdateTogglePartFrame)
ON_COMMAND(ID_SETTINGS_CROSS_CURSOR, OnToggleCrossCursor)
ON_UPDATE_COMMAND_UI(ID_SETTINGS_CROSS_CURSOR, OnUpdateToggleCrossCursor)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_COMMAND(ID_EDIT_DELETE, OnEditDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateEditDelete)
ON_COMMAND(ID_EDIT_CUT, OnEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCut)
ON_COMMAND(ID_EDIT_COPY_BITMAP, OnEditCopyBitmap)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY_BITMAP, OnUpdateEditCut)
ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
ON_COMMAND(ID_EDIT_ROTATE, OnEditRotate)
ON_UPDATE_COMMAND_UI(ID_EDIT_ROTATE, OnUpdateEditRotate)
ON_COMMAND(ID_EDIT_MIRROR, OnEditMirror)
ON_UPDATE_COMMAND_UI(ID_EDIT_MIRROR, OnUpdateEditMirror)
ON_COMMAND(ID_EDIT_LOGIC_INVERSION, OnEditSwapSymbol)
ON_UPDATE_COMMAND_UI(ID_EDIT_LOGIC_INVERSION, OnUpdateEditSwapSymbol)
ON_COMMAND(ID_EDIT_ATTRIBUTE, OnEditAttribute)
ON_UPDATE_COMMAND_UI(ID_EDIT_ATTRIBUTE, OnUpdateEditAttribute)
ON_UPDATE_COMMAND_UI(ID_WINDOW_OPEN_MONITOR, OnUpdateEditAttribute)
ON_COMMAND(ID_VIEW_REFRESH, OnRefreshView)
ON_COMMAND(ID_EDIT_OPEN_COMMENT_FILE, OnOpenCommentFile)
ON_UPDATE_COMMAND_UI(ID_EDIT_OPEN_COMMENT_FILE, OnUpdateOpenCommentFile)
ON_COMMAND_RANGE(ID_EDIT_TO_LAYER0, ID_EDIT_TO_LAYER7, OnMoveToLayer)
ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_TO_LAYER0, ID_EDIT_TO_LAYER7, OnUpdateMoveToLayer)
ON_COMMAND(ID_EDIT_FIND, OnEditFind)
ON_COMMAND(ID_EDIT_JUMP, OnEditJump)
ON_COMMAND(ID_SETTINGS_LAYER, OnSettingsLayer)
ON_MESSAGE(WM_USER + 10, OnLayerDialogMessage)
ON_COMMAND_RANGE(ID_FILE_EXPORT_BMP, ID_FILE_EXPORT_BMP, OnExportSheet)
ON_COMMAND_RANGE(ID_FILE_EXPORT_BID, ID_FILE_EXPORT_BID, OnExportSheet)
ON_COMMAND(ID_FILE_PRINT_OPTION, OnPrintOptions)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CPelkView::CPelkView() : m_nTool(ID_TOOL_SELECTOR) {
    m_classBackground = RGB(0, 0, 0);
    m_hasBackground = true;
    // The most recently made view becomes the registered one. The destructor and OnDestroy
    // therefore compare with this before they clear it.
    ThePelkViewEnv().m_pSchematicView = this;
    // Owned by the view and deleted in its destructor.
    m_pLayerDialog = new CSetLayer(this);
}

CPelkView::~CPelkView() {
    delete m_pLayerDialog;
    if (ThePelkViewEnv().m_pSchematicView == this) ThePelkViewEnv().m_pSchematicView = nullptr;
}

CPelkDoc* CPelkView::GetDocument() const {
    // The cast is unchecked, so the view must be attached to a CPelkDoc. The result is null while
    // no document is attached, and the handlers test for that.
    return static_cast<CPelkDoc*>(m_pDocument);
}

BOOL CPelkView::PreCreateWindow(CREATESTRUCT& cs) {
    // Double clicks, no class cursor (the view sets it on every move), black.
    m_classStyle = CS_DBLCLKS;
    m_classCursor = nullptr;
    m_classBackground = RGB(0, 0, 0);
    return CScrollView::PreCreateWindow(cs);
}

CSize CPelkView::SheetSize() const {
    CPelkDoc* doc = GetDocument();
    // The fallback size lets the zoom and scroll code work without a document.
    return doc ? doc->m_sizeSheet : CSize(1000, 750);
}

void CPelkView::WriteOption(const char* key, int value) const {
    const CString& ini = ThePelkViewEnv().m_strIniFile;
    // Without an INI file the option still changes for this run but isn't stored.
    if (ini.IsEmpty()) return;
    CString v;
    v.Format("%d", value);
    WritePrivateProfileString("Option", key, v, ini);
}

// --- zoom and grid -----------------------------------------------------------

CPoint CPelkView::SnapToGrid(CPoint p) const {
    if (!ThePelkViewEnv().m_bSnapToGrid) return p;
    // Rounds to the nearest multiple of 10, with a remainder of 5 going down: 15 gives 19 / 10 *
    // 10 = 10, and 16 gives 20 / 10 * 10 = 20.
    return CPoint((p.x + 4) / kGrid * kGrid, (p.y + 4) / kGrid * kGrid);
}

// Level 0 is full size, level 1 is 1:2 and level 2 is 1:5, so zooming in lowers the level. A level
// outside 0 to 2 leaves the zoom as it is.
void CPelkView::SetZoom(int level) {
    static constexpr int kDen[] = {1, 2, 5};
    if (level < 0 || level > 2) return;
    m_nZoomLevel = level;
    m_nZoomNum = 1;
    m_nZoomDen = kDen[level];
}

bool CPelkView::PointerInClient(CPoint& client) const {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(&p);
    // The position is filled in even when the result is false. OnTimer and OnKeyUp depend on that,
    // because a drag may go on outside the window.
    client = CPoint(p.x, p.y);
    CRect rc;
    GetClientRect(&rc);
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

// The part of the sheet now in the window, in sheet units. The right and bottom edges are cut to
// the sheet, since a window larger than the zoomed sheet shows empty space beyond it; otherwise
// the centre used by Zoom could lie off the sheet.
CRect CPelkView::VisibleSheetRect() const {
    CRect rc;
    GetClientRect(&rc);
    CPoint scroll = GetScrollPosition();
    rc.OffsetRect(scroll.x, scroll.y);
    rc = ToSheet(rc);
    CSize sheet = SheetSize();
    rc.right = std::min<LONG>(rc.right, sheet.cx);
    rc.bottom = std::min<LONG>(rc.bottom, sheet.cy);
    return rc;
}

// Changes the zoom by one level around a fixed sheet point. That point is the reference point of a
// pending edit if there is one, else the pointer if it is wanted and on the sheet, else the middle
// of the visible part.
void CPelkView::Zoom(BOOL in, BOOL atPointer) {
    if ((in && m_nZoomLevel == 0) || (!in && m_nZoomLevel == 2)) return;
    CPelkDoc* doc = GetDocument();
    CSize sheet = SheetSize();
    CPoint client;
    bool onSheet = false;
    CPoint pointer;
    if (PointerInClient(client)) {
        CPoint scroll = GetScrollPosition();
        pointer = ToSheet(CPoint(client.x + scroll.x, client.y + scroll.y));
        onSheet =
            pointer.x >= 0 && pointer.x <= sheet.cx && pointer.y >= 0 && pointer.y <= sheet.cy;
    }
    CPoint centre;
    if (doc && doc->m_nEditState) {
        centre = doc->m_ptRef;
    } else if (onSheet && atPointer) {
        centre = pointer;
    } else {
        CRect vis = VisibleSheetRect();
        centre = CPoint((vis.left + vis.right) / 2, (vis.top + vis.bottom) / 2);
    }
    // OnUpdate reads the centre and the flag, so both must be set before the views are updated.
    // The flag is cleared afterwards so that ordinary updates leave the scroll position alone.
    m_ptZoomCentre = centre;
    m_bCentreOnUpdate = TRUE;
    SetZoom(m_nZoomLevel + (in ? -1 : 1));
    // The drag image belongs to one scale and is rebuilt once the new zoom is set, before the
    // update draws.
    if (doc && doc->m_nEditState) BuildDragImage();
    if (doc)
        doc->UpdateAllViews(nullptr);
    else
        OnUpdate(nullptr, 0, nullptr);
    m_bCentreOnUpdate = FALSE;
    if (onSheet && atPointer) {
        CPoint scroll = GetScrollPosition();
        // Puts the pointer back over the centre point, wherever the scroll limits left it in the
        // window. During a pending edit this moves the pointer to the reference point of the
        // selection.
        POINT p{ToScreen(centre.x) - scroll.x, ToScreen(centre.y) - scroll.y};
        ClientToScreen(&p);
        SetCursorPos(p.x, p.y);
    }
}

// --- framework overrides -------------------------------------------------------

void CPelkView::OnInitialUpdate() {
    PelkViewEnv& env = ThePelkViewEnv();
    if (!env.m_strIniFile.IsEmpty()) {
        const char* ini = env.m_strIniFile;
        env.m_bCrossCursor = GetPrivateProfileInt("Option", "UseCrossCursor", 1, ini) != 0;
        env.m_bDisplayGrid = GetPrivateProfileInt("Option", "DisplayGrid", 1, ini) != 0;
        env.m_bDisplayPartFrame = GetPrivateProfileInt("Option", "DisplayPartFrame", 1, ini) != 0;
        if (CPelkDoc* doc = GetDocument())
            doc->m_bHighlightEditLayer =
                GetPrivateProfileInt("Option", "HighLightEditLayer", 0, ini) != 0;
    }
    // Nothing temporary is on the screen yet. These flags tell the drawing methods whether there
    // is something to take off.
    m_bRubberBandShown = m_bSelectionShown = m_bPreviewShown = m_bFrameShown = m_bCrossShown =
        FALSE;
    // Provisional sizes for the base class; OnUpdate replaces them with those of the sheet.
    SetScrollSizes(MM_TEXT, CSize(100, 100));
    CScrollView::OnInitialUpdate();
    CPelkDoc* doc = GetDocument();
    if (doc && doc->m_bMissingParts) {
        CString text = doc->m_strMissingParts;
        text += "\r\nThease parts are not found.  \r\nCheck [Help] -> [Version Info] on the menu.  "
                "\r\nPlease get the latest part libraries of Velmora.  \r\n";
        env.MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CPelkView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    CSize sheet = SheetSize();
    // The scroll range must fit the new zoom before ScrollToPosition is called below.
    SetScrollSizes(MM_TEXT, CSize(ToScreen(sheet.cx), ToScreen(sheet.cy)), CSize(200, 200),
                   CSize(50, 50));
    CPelkDoc* doc = GetDocument();
    // Zoom rebuilds the image for a pending edit just before the update, so it is dropped here
    // only when no edit is open.
    if (!doc || !doc->m_nEditState) DeleteDragImage();
    if (m_bCentreOnUpdate && m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        int w = rc.Width(), h = rc.Height();
        int x = ToScreen(m_ptZoomCentre.x) - w / 2;
        int y = ToScreen(m_ptZoomCentre.y) - h / 2;
        // Keeps the window within the sheet. With a sheet 1000 pixels wide on screen, a window of
        // 300 and the centre at 950, x is 950 - 150 = 800 and is cut to 700. If the sheet is
        // narrower than the window this gives a negative value, which the later max with 0
        // corrects, so the min must come first.
        x = std::min(x, ToScreen(sheet.cx) - w);
        y = std::min(y, ToScreen(sheet.cy) - h);
        ScrollToPosition(CPoint(std::max(x, 0), std::max(y, 0)));
    }
    CScrollView::OnUpdate(pSender, lHint, pHint);
}

// --- tools -------------------------------------------------------------------

void CPelkView::FinishPendingEdit(CDC& dc, CPelkDoc* doc) {
    DrawSelectionFrame(&dc, doc, FALSE);
    DrawSelection(&dc, doc, kDrawXor, FALSE);
    DrawSelection(&dc, doc, kDrawNormal, TRUE);
    doc->FinishEdit();
}

// Takes off whatever the current tool has on the screen: a pending edit is finished, otherwise a
// preview is erased. It must run while m_nTool still holds the old tool, as in OnTool.
void CPelkView::EndTool() {
    CPelkDoc* doc = GetDocument();
    if (!doc || !m_hWnd) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawCrossCursor(&dc, FALSE);
    if (doc->m_nEditState)
        FinishPendingEdit(dc, doc);
    else if (m_bPreviewShown)
        DrawToolPreview(&dc, FALSE);
    DrawCrossCursor(&dc, TRUE);
    DeleteDragImage();
}

BOOL CPelkView::OnTool(UINT nID) {
    if (!IsToolCommand(nID)) return FALSE;
    // Choosing the active tool again does nothing, except that the selector refreshes the view. A
    // mirrored entry form has an ID of its own, so choosing its plain form goes on below and
    // returns to that form.
    if (nID == m_nTool) {
        if (nID == ID_TOOL_SELECTOR) PostMessage(WM_COMMAND, ID_VIEW_REFRESH, 0);
        return TRUE;
    }
    EndTool();
    m_nTool = nID;
    // A place off the sheet differs from the snapped position of the next move over it, so that
    // move draws the preview.
    if (IsPointTool(nID)) m_ptPreview = CPoint(-100, -100);
    return TRUE;
}

void CPelkView::OnUpdateTool(CCmdUI* pCmdUI) {
    UINT id = pCmdUI->m_nID;
    if (!IsToolCommand(id)) {
        // Matches the FALSE result of OnTool: another command target may handle this ID.
        pCmdUI->ContinueRouting();
        return;
    }
    bool on = m_nTool == id;
    // The mirrored forms have no command of their own, so they show as the plain entry tool.
    if (id == ID_TOOL_WIRE_ENTRY)
        on = m_nTool == ID_TOOL_WIRE_ENTRY || m_nTool == ID_TOOL_WIRE_ENTRY_MIRRORED;
    if (id == ID_TOOL_BUS_ENTRY)
        on = m_nTool == ID_TOOL_BUS_ENTRY || m_nTool == ID_TOOL_BUS_ENTRY_MIRRORED;
    pCmdUI->SetCheck(on ? 1 : 0);
}

void CPelkView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomLevel > 0);
}
void CPelkView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomLevel < 2);
}

void CPelkView::OnSheetSize(UINT nID) {
    CPelkDoc* doc = GetDocument();
    // The size code is the distance of the command from the first size ID, so the IDs must stay
    // consecutive and in the order of the codes. OnUpdateSheetSize does the same and uses 255 for
    // the free size.
    int code = static_cast<int>(nID - ID_SHEET_SIZE_640X400);
    if (!doc || doc->m_nSheetSize == code) return;
    doc->SetSheetSize(code);
    CPelkDoc::SaveSheetSizeSetting(code, &doc->m_sizeSheet);
    doc->SetModifiedFlag();
    doc->UpdateAllViews(nullptr);
}

void CPelkView::OnUpdateSheetSize(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    int code = pCmdUI->m_nID == ID_SHEET_SIZE_FREE
                   ? 255
                   : static_cast<int>(pCmdUI->m_nID - ID_SHEET_SIZE_640X400);
    pCmdUI->SetCheck(doc && doc->m_nSheetSize == code ? 1 : 0);
}

namespace {
// The options live in the shared environment, so all documents should be redrawn after a change.
// Without the updateAllDocuments hook just the views of this document are.
void ToggleOption(BOOL& flag, const char* key, const CPelkView& view) {
    flag = !flag;
    view.WriteOption(key, flag ? 1 : 0);
    PelkViewEnv& env = ThePelkViewEnv();
    if (env.updateAllDocuments)
        env.updateAllDocuments();
    else if (CDocument* doc = view.GetDocument())
        doc->UpdateAllViews(nullptr);
}
} // namespace

void CPelkView::OnToggleGrid() {
    ToggleOption(ThePelkViewEnv().m_bDisplayGrid, "DisplayGrid", *this);
}
void CPelkView::OnUpdateToggleGrid(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(ThePelkViewEnv().m_bDisplayGrid ? 1 : 0);
}
void CPelkView::OnTogglePartFrame() {
    ToggleOption(ThePelkViewEnv().m_bDisplayPartFrame, "DisplayPartFrame", *this);
}
void CPelkView::OnUpdateTogglePartFrame(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(ThePelkViewEnv().m_bDisplayPartFrame ? 1 : 0);
}
void CPelkView::OnToggleCrossCursor() {
    // The cross cursor leaves the screen before its switch changes.
    if (m_hWnd && m_bCrossShown) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawCrossCursor(&dc, FALSE);
    }
    ToggleOption(ThePelkViewEnv().m_bCrossCursor, "UseCrossCursor", *this);
}
void CPelkView::OnUpdateToggleCrossCursor(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(ThePelkViewEnv().m_bCrossCursor ? 1 : 0);
}

// --- mouse -------------------------------------------------------------------

void CPelkView::CommonStart(CDC& dc, CPoint point) {
    // Kept in client coordinates, as OnMouseMove may have to send a delayed Shift press at this
    // place.
    m_ptLastMouse = point;
    OnPrepareDC(&dc);
    DrawCrossCursor(&dc, FALSE);
    POINT p{point.x, point.y};
    // OnPrepareDC has set the scroll offset, so this step adds it; ToSheet then takes out the
    // zoom.
    dc.DPtoLP(&p);
    m_ptCursor = ToSheet(CPoint(p.x, p.y));
    if (const auto& show = ThePelkViewEnv().showCursorPosition) show(m_ptCursor);
}

void CPelkView::OnLButtonDown(UINT, CPoint point) {
    // A press is ignored while another button, or Shift standing in for one, is already down.
    if (m_bRightButton || m_bButtonDown) return;
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CClientDC dc(this);
    CommonStart(dc, point);
    m_nGrab = 0;
    bool endedEdit = false;
    if (doc->m_nEditState) {
        // The result says what was grabbed: 0 is nothing, 2 the name text and 4 the number text of
        // a part, and 1 makes the whole selection move. A miss finishes the pending edit.
        m_nGrab = doc->HitTestSelection(m_ptCursor);
        if (m_nGrab == 0) {
            FinishPendingEdit(dc, doc);
            DeleteDragImage();
            endedEdit = true;
        }
    }
    // A grabbed selection is dragged whatever the tool is, so this test comes before placing
    // anything.
    if (IsLineTool(m_nTool) || m_nTool == ID_TOOL_SELECTOR || m_nTool == ID_TOOL_DRAG || m_nGrab) {
        SetCapture();
        m_ptDragStart = m_ptDragCurrent = m_ptCursor;
        m_bButtonDown = TRUE;
        if (!m_nGrab) {
            if (m_nTool == ID_TOOL_SELECTOR || m_nTool == ID_TOOL_DRAG) {
                m_bRubberBand = TRUE;
            } else {
                // Lines start on the grid. A grab and a rubber band keep the exact position set
                // above.
                m_ptDragStart = m_ptDragCurrent = SnapToGrid(m_ptCursor);
                m_bDirectionSet = FALSE;
            }
        }
    } else {
        CSize sheet = SheetSize();
        // Objects can't be placed within 10 units of the edge: on a sheet 1000 wide, x must be
        // from 10 to 990.
        bool inside = m_ptCursor.x >= 10 && m_ptCursor.x <= sheet.cx - 10 && m_ptCursor.y >= 10 &&
                      m_ptCursor.y <= sheet.cy - 10;
        if (inside) {
            if (IsPointTool(m_nTool)) {
                // The preview is taken off before the object is drawn in the same place, then put
                // back.
                DrawToolPreview(&dc, FALSE);
                if (m_nTool == ID_TOOL_JUNCTION)
                    PlaceJunction(&dc, doc);
                else
                    PlaceEntry(&dc, doc);
                DrawToolPreview(&dc, TRUE);
            } else if (!endedEdit) {
                switch (m_nTool) {
                case ID_TOOL_TAG:
                    PlaceTag(&dc, doc, m_ptCursor);
                    break;
                case ID_TOOL_LABEL:
                    PlaceLabel(&dc, doc, m_ptCursor);
                    break;
                case ID_TOOL_COMMENT:
                    PlaceComment(&dc, doc, m_ptCursor);
                    break;
                case ID_TOOL_PARTS:
                    PlacePart(&dc, doc, m_ptCursor);
                    break;
                default:
                    break;
                }
            }
        }
    }
    DrawCrossCursor(&dc, TRUE);
}

void CPelkView::OnMouseMove(UINT, CPoint point) {
    // The auto-scroll timer clears this flag and posts a new move, which limits scrolling to one
    // step per timer period.
    if (m_bAutoScrollPending) return;
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    if (m_bShiftPressPending) {
        // Shift held and the pointer moves: the press it stands for starts
        // the drag where Shift went down.
        m_bShiftPressPending = FALSE;
        // Must be sent before CommonStart overwrites m_ptLastMouse, and with the flag already
        // cleared so that the press starts just once.
        SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(m_ptLastMouse));
    }
    CClientDC dc(this);
    CommonStart(dc, point);
    if (!m_bRubberBand && !m_bPanning) DrawCrossCursor(&dc, TRUE);

    PelkViewEnv& env = ThePelkViewEnv();
    CSize sheet = SheetSize();
    bool overSelection = doc->HitTestSelection(m_ptCursor) != 0 || m_nGrab != 0;
    if (m_bPanning)
        SetCursor(LoadCursor(nullptr, IDC_PAN_HAND));
    else if (env.m_bCrossCursor) {
        // The cross cursor stands in for the system cursor, which is therefore null over the
        // sheet. Off the sheet an arrow is shown, and over the selection the move mark.
        if (m_ptCursor.x > sheet.cx || m_ptCursor.y > sheet.cy)
            SetCursor(LoadCursor(nullptr, IDC_PELK_ARROW));
        else
            SetCursor(overSelection ? LoadCursor(nullptr, IDC_MOVE_TAG) : nullptr);
    } else {
        SetCursor(LoadCursor(nullptr, overSelection ? IDC_MOVE_ARROW : IDC_PELK_ARROW));
    }

    if (m_bRightButton) {
        if (m_bPanning) {
            // The drag start isn't changed, because scrolling brings the grabbed point back under
            // the pointer. Grabbed at x = 200 with the pointer now over 180, at full size the view
            // scrolls by 20 and the pointer is over 200 again.
            CSize d(ToScreen(m_ptDragStart.x - m_ptCursor.x),
                    ToScreen(m_ptDragStart.y - m_ptCursor.y));
            OnScrollBy(d, TRUE);
            UpdateWindow();
        }
    } else if (m_nGrab == 2 || m_nGrab == 4) {
        CPelkObj* obj = doc->GetSelectedObject();
        if (obj && obj->GetType() == kPelkTypePart) {
            auto* part = static_cast<CPelkPart*>(obj);
            DWORD textBit = m_nGrab == 2 ? kPelkHitName : kPelkHitNumber;
            int mode = static_cast<int>(textBit | kDrawXor);
            // Drawing the text in XOR a second time at its old place erases it, so this must come
            // before the move.
            part->Draw(&dc, mode, m_nZoomNum, m_nZoomDen, m_rcClip);
            CSize off(m_ptCursor.x - m_ptDragStart.x, m_ptCursor.y - m_ptDragStart.y);
            if (m_nGrab == 2)
                part->MoveNameText(off);
            else
                part->MoveNumberText(off);
            doc->MarkChanged();
            part->Draw(&dc, mode, m_nZoomNum, m_nZoomDen, m_rcClip);
            // The next offset counts from here. Texts move freely, without the grid.
            m_ptDragStart = m_ptCursor;
        }
    } else if (m_nGrab == 1) {
        // The reference point is snapped, not the pointer. With the reference at x = 100, the drag
        // start at 203 and the pointer at 210, 107 snaps to 110, so the selection moves by 10.
        CPoint origin = SnapToGrid(CPoint(doc->m_ptRef.x + m_ptCursor.x - m_ptDragStart.x,
                                          doc->m_ptRef.y + m_ptCursor.y - m_ptDragStart.y));
        if (origin != doc->m_ptRef) {
            DrawSelection(&dc, doc, kDrawXor, FALSE);
            DrawSelectionFrame(&dc, doc, FALSE);
            CSize off(origin.x - doc->m_ptRef.x, origin.y - doc->m_ptRef.y);
            doc->MoveSelectionBy(off);
            // Each grid step starts the 150 ms again, so during a quick drag just the frame
            // follows and the objects appear when the pointer rests. If no timer is available they
            // are drawn at once.
            if (m_bRedrawPending) KillTimer(kTimerRedraw);
            m_bRedrawPending = SetTimer(kTimerRedraw, 150) != 0;
            if (!m_bRedrawPending) DrawSelection(&dc, doc, kDrawXor, TRUE);
            DrawSelectionFrame(&dc, doc, TRUE);
            // Moves on by the snapped offset and not to the pointer, so that the rounding
            // remainder carries over and errors don't add up.
            m_ptDragStart.x += off.cx;
            m_ptDragStart.y += off.cy;
        }
    } else if (m_bRubberBand) {
        DrawRubberBand(&dc, FALSE);
        m_ptDragCurrent = m_ptCursor;
        DrawRubberBand(&dc, TRUE);
    } else if (m_bButtonDown && (m_nTool == ID_TOOL_WIRE || m_nTool == ID_TOOL_BUS)) {
        CPoint p = SnapToGrid(m_ptCursor);
        if (p != m_ptDragCurrent) {
            // The preview is erased with the old end point and direction, so both may change only
            // after this call.
            DrawToolPreview(&dc, FALSE);
            m_ptDragCurrent = p;
            int dx = std::abs(p.x - m_ptDragStart.x), dy = std::abs(p.y - m_ptDragStart.y);
            // Decides which leg of the corner comes first and then keeps it. From (100,100) to
            // (120,110) dx 20 is more than dy 10, so the horizontal leg is first, and stays so at
            // (120,160). Coming back to within 10 units of the start on both axes opens the choice
            // again; equal distances choose vertical.
            if (m_bDirectionSet && dx < 10 && dy < 10) m_bDirectionSet = FALSE;
            if (!m_bDirectionSet) {
                m_bHorizontalFirst = dx > dy;
                m_bDirectionSet = dx >= 10 || dy >= 10;
            }
            DrawToolPreview(&dc, TRUE);
        }
    } else if (m_bButtonDown && m_nTool == ID_TOOL_DASH) {
        CPoint p = SnapToGrid(m_ptCursor);
        if (p != m_ptDragCurrent) {
            DrawToolPreview(&dc, FALSE);
            m_ptDragCurrent = p;
            DrawToolPreview(&dc, TRUE);
        }
    } else if (!m_bButtonDown && IsPointTool(m_nTool)) {
        CPoint p = SnapToGrid(m_ptCursor);
        if (p != m_ptPreview) {
            DrawToolPreview(&dc, FALSE);
            m_ptPreview = p;
            DrawToolPreview(&dc, TRUE);
        }
    }

    // Auto-scroll while a left drag (or Shift standing in for it) reaches an edge.
    if (m_bButtonDown && !m_bRightButton && (KeyDown(VK_LBUTTON) || KeyDown(VK_SHIFT)) &&
        m_nGrab != 2 && m_nGrab != 4) {
        CRect rc;
        GetClientRect(&rc);
        // In a very small window the edge zones would leave hardly any room for a drag.
        if (rc.Width() >= 40 && rc.Height() >= 40) {
            CRect vis = VisibleSheetRect();
            int edges = 0;
            // An edge counts if there is still sheet hidden beyond it, so scrolling stops at the
            // end of the sheet.
            if (point.x < 2 && vis.left >= 1) edges |= 1;
            if (point.y < 2 && vis.top >= 1) edges |= 2;
            if (point.x > rc.Width() - 2 && vis.right < sheet.cx - 1) edges |= 4;
            if (point.y > rc.Height() - 2 && vis.bottom < sheet.cy - 1) edges |= 8;
            if (edges) {
                bool ok = SetTimer(kTimerAutoScroll, 100) != 0;
                // One direction per step, horizontal first. In a corner the vertical scroll begins
                // once the horizontal one has reached its end.
                if (edges & (1 | 4))
                    SendMessage(WM_HSCROLL, (edges & 1) ? SB_LINELEFT : SB_LINERIGHT, 0);
                else
                    SendMessage(WM_VSCROLL, (edges & 2) ? SB_LINEUP : SB_LINEDOWN, 0);
                // With the timer running, moves are ignored until it fires. Without a timer a move
                // is posted right away to keep the scrolling going.
                if (ok)
                    m_bAutoScrollPending = TRUE;
                else
                    PostMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(point));
            }
        }
    }
}

void CPelkView::OnLButtonUp(UINT, CPoint point) {
    // While Shift stands in for the button, a release of the real button must not end the drag.
    // OnKeyUp clears m_bShiftButton before it sends its own release.
    if (m_bRightButton || m_bShiftButton) return;
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CClientDC dc(this);
    CommonStart(dc, point);
    if (m_bButtonDown) {
        if (m_bAutoScrollPending) {
            KillTimer(kTimerAutoScroll);
            m_bAutoScrollPending = FALSE;
        }
        ReleaseCapture();
        m_bButtonDown = FALSE;
        if (m_nGrab) {
            m_nGrab = 0;
            // Draws the objects that were still waiting for the timer. The edit itself stays open,
            // so the selection can be grabbed again.
            if (m_bRedrawPending) {
                KillTimer(kTimerRedraw);
                m_bRedrawPending = FALSE;
                DrawSelection(&dc, doc, kDrawXor, TRUE);
            }
        } else if ((m_nTool == ID_TOOL_SELECTOR || m_nTool == ID_TOOL_DRAG) && m_bRubberBand) {
            DrawRubberBand(&dc, FALSE);
            m_bRubberBand = FALSE;
            BeginWaitCursor();
            int found;
            // Less than 6 units on both axes is a click: (100,100) to (105,103) selects at the
            // point, while (100,100) to (106,100) selects in a rectangle.
            bool click = std::abs(m_ptDragCurrent.x - m_ptDragStart.x) < 6 &&
                         std::abs(m_ptDragCurrent.y - m_ptDragStart.y) < 6;
            if (click) {
                found = m_nTool == ID_TOOL_SELECTOR ? doc->SelectObjectAtPoint(m_ptDragStart)
                                                    : doc->DragSelectAtPoint(m_ptDragStart);
            } else {
                // The drag may run in any direction, so the corners are put in order first.
                CRect r(std::min(m_ptDragStart.x, m_ptDragCurrent.x),
                        std::min(m_ptDragStart.y, m_ptDragCurrent.y),
                        std::max(m_ptDragStart.x, m_ptDragCurrent.x),
                        std::max(m_ptDragStart.y, m_ptDragCurrent.y));
                found = m_nTool == ID_TOOL_SELECTOR ? doc->SelectObjectsInRect(r)
                                                    : doc->SelectInRect(r);
            }
            if (found > 0) {
                BuildDragImage();
                // Black on the black background removes the normal drawing, and the XOR drawing
                // then goes on top, where it can be taken off and moved. The order matters, as
                // black drawn last would wipe it out.
                DrawSelection(&dc, doc, kDrawBlack, TRUE);
                DrawSelection(&dc, doc, kDrawXor, TRUE);
                DrawSelectionFrame(&dc, doc, TRUE);
            }
            EndWaitCursor();
        } else if (IsLineTool(m_nTool)) {
            DrawToolPreview(&dc, FALSE);
            if (m_nTool == ID_TOOL_WIRE)
                PlaceWire(&dc, doc);
            else if (m_nTool == ID_TOOL_BUS)
                PlaceBus(&dc, doc);
            else
                PlaceDash(&dc, doc);
        }
    }
    DrawCrossCursor(&dc, TRUE);
}

void CPelkView::OnLButtonDblClk(UINT, CPoint point) {
    if (m_bRightButton) return;
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    if (m_nTool == ID_TOOL_WIRE) {
        CClientDC dc(this);
        CommonStart(dc, point);
        // PlaceJunction gets no point as an argument, so the snapped position is put where the
        // point tools keep theirs.
        m_ptPreview = SnapToGrid(m_ptCursor);
        PlaceJunction(&dc, doc);
        DrawCrossCursor(&dc, TRUE);
    } else if (doc->CanEditAttributes()) {
        SendMessage(WM_COMMAND, ID_EDIT_ATTRIBUTE, 0);
    }
}

// Starts either a pan or a context menu. Held for 300 ms it becomes a pan through the timer; let
// go earlier, it leads to the menu. m_bButtonDown is set as well, which blocks left presses and
// tool keys meanwhile.
void CPelkView::OnRButtonDown(UINT, CPoint point) {
    if (m_bButtonDown) return;
    m_bRightButton = TRUE;
    m_bPanning = FALSE;
    CClientDC dc(this);
    CommonStart(dc, point);
    SetCapture();
    m_ptDragStart = m_ptDragCurrent = m_ptCursor;
    m_bButtonDown = TRUE;
    m_bPanTimerPending = SetTimer(kTimerPan, 300) != 0;
    DrawCrossCursor(&dc, TRUE);
}

void CPelkView::OnRButtonUp(UINT, CPoint) {
    if (m_bRightButton) {
        // Let go before the timer fired: the pan must not start after the release.
        if (m_bPanTimerPending) {
            KillTimer(kTimerPan);
            m_bPanTimerPending = FALSE;
        }
        m_bRightButton = FALSE;
        ReleaseCapture();
        m_bButtonDown = FALSE;
    }
    // The default handling of a right release sends WM_CONTEXTMENU. OnContextMenu returns at once
    // while m_bButtonDown is set, so the flags are cleared before this call.
    Default();
}

void CPelkView::OnContextMenu(CWnd*, CPoint pos) {
    if (m_bButtonDown) return;
    // OnRButtonUp leaves this flag set, so the menu message that ends a pan is used up here and no
    // menu appears.
    if (m_bPanning) {
        m_bPanning = FALSE;
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_FLOAT)) return;
    CMenu* popup = menu.GetSubMenu(0);
    CWnd* owner = GetTopLevelParent();
    if (popup) popup->TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, owner ? owner : this);
}

void CPelkView::OnTimer(UINT_PTR id) {
    // Windows timers repeat, and each one here is meant to fire once.
    KillTimer(id);
    if (id == kTimerRedraw) {
        m_bRedrawPending = FALSE;
        // The edit may have ended while the timer was running, and then there is nothing to draw.
        if (CPelkDoc* doc = GetDocument(); doc && doc->m_nEditState) {
            CClientDC dc(this);
            OnPrepareDC(&dc);
            DrawSelection(&dc, doc, kDrawXor, TRUE);
        }
    } else if (id == kTimerAutoScroll) {
        m_bAutoScrollPending = FALSE;
        CPoint client;
        PointerInClient(client);
        // The pointer may be still, so a move is posted to test the edges again and scroll the
        // next step.
        PostMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(client));
    } else if (id == kTimerPan) {
        m_bPanTimerPending = FALSE;
        m_bPanning = TRUE;
        CPoint client;
        PointerInClient(client);
        // Makes OnMouseMove show the hand cursor at once, before the pointer moves.
        PostMessage(WM_MOUSEMOVE, 0, PointParam(client));
    }
}

// --- keys and wheel ------------------------------------------------------------

void CPelkView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    (void)nRepCnt;
    // Tool and zoom keys are off during a drag, since a tool change would end the state the drag
    // works on.
    if (!m_bButtonDown) {
        for (const ToolKey& k : kToolKeys) {
            if (k.key == nChar) {
                SendMessage(WM_COMMAND, k.command, 0);
                return;
            }
        }
        if (nChar == VK_PRIOR || nChar == VK_NEXT) {
            Zoom(nChar == VK_PRIOR, TRUE);
            return;
        }
    }
    // Tells OnKeyUp that this handler is still running, as the messages sent below are handled
    // before it goes on.
    m_bInKeyDown = TRUE;
    CPoint client;
    if (PointerInClient(client)) {
        if (nChar == VK_RETURN) {
            if (!m_bShiftButton && !m_bButtonDown) {
                SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(client));
                SendMessage(WM_LBUTTONUP, 0, PointParam(client));
            }
        } else if (nChar == VK_SHIFT) {
            if (!m_bShiftButton && !m_bButtonDown) {
                // From here to the release of Shift the key acts as a held left button, so the
                // arrows can drag.
                m_bShiftButton = TRUE;
                CPelkDoc* doc = GetDocument();
                const CPoint scroll = GetScrollPosition();
                const CPoint at = ToSheet(CPoint(client.x + scroll.x, client.y + scroll.y));
                if (doc && doc->m_nEditState != 0 && doc->HitTestSelection(at) == 0) {
                    // The press would end the edit before Shift+Del could cut
                    // it: it waits until Shift is seen to stand in for it.
                    m_bShiftPressPending = TRUE;
                    // The place where the delayed press will start if the pointer moves.
                    m_ptLastMouse = client;
                } else {
                    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(client));
                }
            }
        } else if (nChar == VK_LEFT || nChar == VK_RIGHT || nChar == VK_UP || nChar == VK_DOWN) {
            bool repeat = (nFlags & 0x4000) != 0; // the key was down before
            // Counts the automatic repeats of a held arrow, so that the step grows the longer it
            // is held. A fresh press starts again at 0.
            m_nArrowRepeat = repeat ? m_nArrowRepeat + 1 : 0;
            int n = m_nArrowRepeat;
            int step;
            if (m_nZoomLevel == 0) {
                if (n == 0)
                    step = (IsLineTool(m_nTool) || IsPointTool(m_nTool) || m_bButtonDown) ? 10 : 5;
                else if (n < 10)
                    step = 10;
                else if (n < 20)
                    step = 15;
                else if (n < 30)
                    step = 20;
                else if (n < 40)
                    step = 25;
                else
                    step = 30;
            } else {
                step = n < 15 ? 10 : (n < 30 ? 20 : 40);
            }
            CPoint next = client;
            if (KeyDown(VK_CONTROL)) {
                // With Ctrl the pointer moves by one screen pixel, without any snapping.
                next.x += nChar == VK_LEFT ? -1 : (nChar == VK_RIGHT ? 1 : 0);
                next.y += nChar == VK_UP ? -1 : (nChar == VK_DOWN ? 1 : 0);
            } else {
                CPoint scroll = GetScrollPosition();
                CPoint s = ToSheet(CPoint(client.x + scroll.x, client.y + scroll.y));
                bool horizontal = nChar == VK_LEFT || nChar == VK_RIGHT;
                if (horizontal)
                    s.y = (s.y + 3) / 5 * 5;
                else
                    s.x = (s.x + 3) / 5 * 5;
                switch (nChar) {
                case VK_LEFT:
                    // Goes to the next lower multiple of the step, even from a multiple: with step
                    // 10, 23 goes to 20 and 20 goes to 10. Right and Down do the reverse: 23 goes
                    // to 30, and so does 20.
                    s.x = ((s.x + step - 1) / step - 1) * step;
                    break;
                case VK_RIGHT:
                    s.x = (s.x / step + 1) * step;
                    break;
                case VK_UP:
                    s.y = ((s.y + step - 1) / step - 1) * step;
                    break;
                default:
                    s.y = (s.y / step + 1) * step;
                    break;
                }
                next = CPoint(ToScreen(s.x) - scroll.x, ToScreen(s.y) - scroll.y);
            }
            CRect rc;
            GetClientRect(&rc);
            // A target outside the window scrolls one line and leaves the pointer where it is. The
            // move sent at the end then brings m_ptCursor up to date, because another sheet point
            // is now under the pointer.
            if (next.x < rc.left)
                SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
            else if (next.x >= rc.right)
                SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
            else if (next.y < rc.top)
                SendMessage(WM_VSCROLL, SB_LINEUP, 0);
            else if (next.y >= rc.bottom)
                SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
            else {
                POINT sp{next.x, next.y};
                ClientToScreen(&sp);
                SetCursorPos(sp.x, sp.y);
                SendMessage(WM_MOUSEMOVE, m_bButtonDown ? MK_LBUTTON : 0, PointParam(next));
                m_bInKeyDown = FALSE;
                return;
            }
            SendMessage(WM_MOUSEMOVE, m_bButtonDown ? MK_LBUTTON : 0, PointParam(client));
        }
    }
    m_bInKeyDown = FALSE;
}

void CPelkView::OnKeyUp(UINT nChar, UINT, UINT) {
    if (nChar == VK_SHIFT && m_bShiftButton) {
        m_bShiftButton = FALSE;
        // If Shift is let go while OnKeyDown is still busy with the press it sent, no release is
        // sent from here.
        if (!m_bInKeyDown) {
            CPoint client;
            PointerInClient(client);
            // Shift pressed and let go alone: the click it stands for.
            if (m_bShiftPressPending) SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(client));
            m_bShiftPressPending = FALSE;
            SendMessage(WM_LBUTTONUP, 0, PointParam(client));
        }
        m_bShiftPressPending = FALSE;
    }
}

BOOL CPelkView::PreTranslateMessage(MSG* pMsg) {
    // Runs before the key is dispatched, so the delayed press is already dropped when the command
    // of Shift+Del runs and the selection is still there. The later release of Shift then finds no
    // button down and ends nothing.
    if (m_bShiftPressPending && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        // The arrows move the pointer (and so start the drag), Ctrl only
        // changes their step; any other key makes Shift a modifier.
        if (key != VK_SHIFT && key != VK_CONTROL && key != VK_LEFT && key != VK_RIGHT &&
            key != VK_UP && key != VK_DOWN)
            m_bShiftPressPending = FALSE;
    }
    return CScrollView::PreTranslateMessage(pMsg);
}

void CPelkView::OnSetFocus(CWnd* pOldWnd) {
    CScrollView::OnSetFocus(pOldWnd);
    EnableTextInput(FALSE); // letter keys are tool keys here
}

void CPelkView::OnKillFocus(CWnd* pNewWnd) {
    CScrollView::OnKillFocus(pNewWnd);
    m_bShiftPressPending = FALSE; // no click for a Shift that left with the focus
    // The real key-up will go to the window that now has the focus. The posted one ends the drag
    // that Shift was holding.
    if (m_bShiftButton) PostMessage(WM_KEYUP, VK_SHIFT, 0);
}

BOOL CPelkView::OnMouseWheel(UINT, short zDelta, CPoint) {
    // Fine wheels report parts of a notch, so the rest is kept: three turns of 50 make 150, which
    // is one step with 30 left over.
    m_nWheelDelta += zDelta;
    int steps = 0;
    while (m_nWheelDelta >= 120) {
        m_nWheelDelta -= 120;
        // Sent as Page Up and Page Down, so the wheel zooms at the pointer and, like the keys,
        // doesn't zoom while a button is down.
        SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
        ++steps;
    }
    while (m_nWheelDelta <= -120) {
        m_nWheelDelta += 120;
        SendMessage(WM_KEYDOWN, VK_NEXT, 0);
        ++steps;
    }
    return steps > 0;
}

void CPelkView::OnDestroy() {
    CScrollView::OnDestroy();
    // The real-time audio ends with the schematic view, and the view stops
    // being the registered one so no one reaches a destroyed window.
    if (ThePelkViewEnv().stopAudioThreads) ThePelkViewEnv().stopAudioThreads(GetDocument());
    // Another view may have registered itself since, and its entry must stay.
    if (ThePelkViewEnv().m_pSchematicView == this) ThePelkViewEnv().m_pSchematicView = nullptr;
}
