// CPelkView: the editing view of the schematic.  It owns the tools and the
// mouse and keyboard state machine, the zoom (1:1, 1:2, 1:5), the grid and
// snapping, and the exclusive-or feedback drawings (cross cursor, rubber
// band, selection frame, tool preview, selection image and its monochrome
// drag image).  Every change to the schematic goes through the document's
// edit operations; the view decides when to call them and keeps the screen
// in step.
//
//   PelkView.cpp       state, message map, mouse, keys, wheel, timers, zoom
//   PelkViewDraw.cpp   OnPrepareDC, OnDraw, the overlays, the drag image
//   PelkViewEdit.cpp   placement operations and the edit commands
//   PelkViewDialogs.cpp find, jump, free sheet size and the layer dialog
//   PelkViewPrint.cpp  printing, the sheet exports and the bitmap copy
#pragma once

#include <memory>

#include "editor/PelkViewEnv.h"
#include "fw/gdi/gdi.h"
#include "fw/wnd/wnd.h"

class CPelkDoc;
class CPelkObj;
class CSetLayer;

// Timer ids of the view's window.
constexpr UINT_PTR kTimerRedraw = 1;     // 150 ms after a move: redraw the selection image
constexpr UINT_PTR kTimerAutoScroll = 2; // 100 ms auto-scroll repeat
constexpr UINT_PTR kTimerPan = 3;        // 300 ms right-button hold before panning

// Draw mode bits the view passes to CPelkObj::Draw.
constexpr int kDrawNormal = 0x1;
constexpr int kDrawBlack = 0x2;
constexpr int kDrawXor = 0x4;
constexpr int kDrawMono = 0x8;
constexpr int kDrawDimmed = 0x100;
constexpr int kDrawStretching = 0x400; // filter: objects with exactly one selected end
constexpr int kDrawAllLayers = 0x800;  // filter: ignore the visible-layer mask

class CPelkView : public CScrollView {
    DECLARE_DYNCREATE(CPelkView)
  public:
    CPelkView();
    ~CPelkView() override;

    CPelkDoc* GetDocument() const;

    // --- zoom and grid ---------------------------------------------------------
    void SetZoom(int level);
    // One step in or out; centred on the pointer when asked and the pointer
    // lies on the sheet.
    void Zoom(BOOL in, BOOL atPointer);
    CPoint SnapToGrid(CPoint p) const;
    int ToScreen(int v) const { return v * m_nZoomNum / m_nZoomDen; }
    int ToSheet(int s) const { return s * m_nZoomDen / m_nZoomNum; }
    CPoint ToScreen(CPoint p) const { return CPoint(ToScreen(p.x), ToScreen(p.y)); }
    CPoint ToSheet(CPoint p) const { return CPoint(ToSheet(p.x), ToSheet(p.y)); }
    CRect ToScreen(const CRect& r) const {
        return CRect(ToScreen(r.left), ToScreen(r.top), ToScreen(r.right), ToScreen(r.bottom));
    }
    CRect ToSheet(const CRect& r) const {
        return CRect(ToSheet(r.left), ToSheet(r.top), ToSheet(r.right), ToSheet(r.bottom));
    }

    // --- tools -------------------------------------------------------------------
    // Commits a pending edit or removes the tool preview.
    void EndTool();
    UINT GetTool() const { return m_nTool; }
    // Centres the sheet point (clamped to the sheet) in the window.
    void JumpTo(CPoint pt);

    // --- placement operations (1, or 0 when nothing could be created) ----------
    int PlaceJunction(CDC* pDC, CPelkDoc* pDoc);
    int PlaceEntry(CDC* pDC, CPelkDoc* pDoc);
    int PlaceWire(CDC* pDC, CPelkDoc* pDoc);
    int PlaceBus(CDC* pDC, CPelkDoc* pDoc);
    int PlaceDash(CDC* pDC, CPelkDoc* pDoc);
    int PlacePart(CDC* pDC, CPelkDoc* pDoc, CPoint pt);
    int PlaceTag(CDC* pDC, CPelkDoc* pDoc, CPoint pt);
    int PlaceLabel(CDC* pDC, CPelkDoc* pDoc, CPoint pt);
    int PlaceComment(CDC* pDC, CPelkDoc* pDoc, CPoint pt);

    // --- drawing -----------------------------------------------------------------
    void OnDraw(CDC* pDC) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void DrawGrid(CDC* pDC);
    void DrawSheetBorder(CDC* pDC, int mode);
    void DrawAllLevels(CDC* pDC, CPelkDoc* pDoc, int mode);
    void DrawObjects(CDC* pDC, const std::vector<CPelkObj*>& list, int mode, int filter);
    void DrawCrossCursor(CDC* pDC, BOOL show);
    void DrawRubberBand(CDC* pDC, BOOL show);
    void DrawSelectionFrame(CDC* pDC, CPelkDoc* pDoc, BOOL show);
    void DrawToolPreview(CDC* pDC, BOOL show);
    void DrawSelection(CDC* pDC, CPelkDoc* pDoc, int mode, BOOL show);
    void BuildDragImage();
    void DeleteDragImage();

    // --- framework overrides -------------------------------------------------------
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // A key pressed while Shift waits to stand in for the button makes Shift
    // a modifier (Shift+Del, Shift+Insert): the waiting press is dropped.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- state (sheet units unless said otherwise) -------------------------------
    CPoint m_ptLastMouse; // client pixels
    CPoint m_ptCursor;    // sheet units
    CPoint m_ptDragStart;
    CPoint m_ptDragCurrent;
    CRect m_rcClip;
    int m_nLastLibrary = 0;
    UINT m_nTool;
    BOOL m_bButtonDown = FALSE;
    BOOL m_bRubberBand = FALSE;
    int m_nGrab = 0;
    BOOL m_bRightButton = FALSE;
    BOOL m_bPanning = FALSE;
    BOOL m_bDirectionSet = FALSE;
    BOOL m_bHorizontalFirst = FALSE;
    CPoint m_ptPreview{-100, -100};
    BOOL m_bRubberBandShown = FALSE;
    BOOL m_bSelectionShown = FALSE;
    BOOL m_bPreviewShown = FALSE;
    BOOL m_bFrameShown = FALSE;
    BOOL m_bCrossShown = FALSE;
    std::unique_ptr<CBitmap> m_pDragBitmap;
    CPoint m_ptDragBitmapOffset;
    BOOL m_bRedrawPending = FALSE;
    BOOL m_bAutoScrollPending = FALSE;
    BOOL m_bPanTimerPending = FALSE;
    int m_nPasteTextType = 6;
    int m_nZoomNum = 1;
    int m_nZoomDen = 1;
    int m_nZoomLevel = 0;
    CPoint m_ptZoomCentre;
    BOOL m_bCentreOnUpdate = FALSE;
    BOOL m_bShiftButton = FALSE;
    // Shift went down off the pending edit's selection: its button press,
    // which would end the edit, waits for the first move or Shift's release.
    BOOL m_bShiftPressPending = FALSE;
    BOOL m_bInKeyDown = FALSE;
    int m_nArrowRepeat = 0;
    int m_nWheelDelta = 0;
    // The modeless layer dialog, made by the constructor with this view as
    // its owner; its window exists only while it is shown.
    CSetLayer* m_pLayerDialog = nullptr;

  protected:
    // Message handlers.
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();

    // Tools.
    BOOL OnTool(UINT nID);
    void OnUpdateTool(CCmdUI* pCmdUI);
    void OnZoomIn() { Zoom(TRUE, FALSE); }
    void OnZoomOut() { Zoom(FALSE, FALSE); }
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    void OnSheetSize(UINT nID);
    void OnUpdateSheetSize(CCmdUI* pCmdUI);
    void OnToggleGrid();
    void OnUpdateToggleGrid(CCmdUI* pCmdUI);
    void OnTogglePartFrame();
    void OnUpdateTogglePartFrame(CCmdUI* pCmdUI);
    void OnToggleCrossCursor();
    void OnUpdateToggleCrossCursor(CCmdUI* pCmdUI);

    // Edit commands (PelkViewEdit.cpp).
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditDelete();
    void OnEditCut();
    void OnEditCopy();
    void OnUpdateEditDelete(CCmdUI* pCmdUI);
    void OnUpdateEditCut(CCmdUI* pCmdUI);
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditRotate();
    void OnUpdateEditRotate(CCmdUI* pCmdUI);
    void OnEditMirror();
    void OnUpdateEditMirror(CCmdUI* pCmdUI);
    void OnEditSwapSymbol();
    void OnUpdateEditSwapSymbol(CCmdUI* pCmdUI);
    void OnEditAttribute();
    void OnUpdateEditAttribute(CCmdUI* pCmdUI);
    void OnRefreshView();
    void OnOpenCommentFile();
    void OnUpdateOpenCommentFile(CCmdUI* pCmdUI);
    void OnMoveToLayer(UINT nID);
    void OnUpdateMoveToLayer(CCmdUI* pCmdUI);
    void OnFilePrint();
    void OnFilePrintPreview();

    // --- dialogs of the view (PelkViewDialogs.cpp) -------------------------------
    void OnEditFind();
    void OnEditJump();
    void OnSheetSizeFree();
    void OnSettingsLayer();
    // WM_USER+10 from the layer dialog.
    LRESULT OnLayerDialogMessage(WPARAM wParam, LPARAM lParam);

    // --- printing and sheet export (PelkViewPrint.cpp) ---------------------------
    void OnExportSheet(UINT nID); // BMP (32809) and BID (32811) export
    void OnPrintOptions();
    void OnEditCopyBitmap();

  public:
    // Output mode of every print, export and bitmap copy: zoom 1:1, no grid
    // dots, no part frames, parts numbers and names as the print options
    // say.  EndOutput puts the screen's state back.
    void BeginOutput();
    void EndOutput();
    // Sheet units per inch on paper for a printer: its dpi divided down to
    // about 150 (600 -> 150, 360 -> 180, 200 -> 200).
    int GetPrintResolution(CDC* pDC);
    // Sets the printer fields and the page size in sheet units for a
    // printer and a resolution.
    void GetPageSize(CDC* pDC, int resolution);
    // Pages across and down (overlapping by 24 units); returns their product.
    int CountPages();
    // The sheet rectangle page (1-based, left to right, then top to bottom)
    // prints, cut at the sheet's right and bottom edges.
    CRect GetPageRect(int page) const;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // One page to the printer, enlarged in bands of about 64000 bytes.
    void PrintPage(CDC* pDC, int page);
    // One page to the printer in a single stretching copy ("Print058").
    void PrintPageCompat(CDC* pDC, int page);
    // The packed monochrome DIB of the list's objects within r (Copy as
    // bitmap); 0 when no bitmap could be made or the file failed.
    int WriteSheetDib(CFile& file, const std::vector<CPelkObj*>& list, const CRect& r);
    // The whole sheet as a monochrome BMP or BID file: 1 on success, 0 on
    // failure (then an existing file at path is left as it was).
    int WriteBitmapFile(const char* path);
    int WriteBidFile(const char* path);

    // Printer and page of the current print job.
    int m_nPrinterDpiX = 0;
    int m_nPrinterDpiY = 0;
    int m_nPrintResX = 0; // sheet units per inch on paper
    int m_nPrintResY = 0;
    int m_nMarginX = 0; // printer pixels
    int m_nMarginY = 0;
    int m_nPageWidth = 0; // sheet units
    int m_nPageHeight = 0;
    int m_nPagesAcross = 1;
    int m_nPagesDown = 1;
    BOOL m_bPrintSheetFrame = TRUE;
    BOOL m_bPrint058 = FALSE;
    int m_nPrintResSetting = 0; // 0 automatic, else 50..300
    // The screen's state while output runs (kept by the outermost
    // BeginOutput, put back by the matching EndOutput).
    struct SavedOutputState {
        int depth = 0;
        int zoomNum = 1, zoomDen = 1, zoomLevel = 0;
        BOOL grid = TRUE, partFrame = TRUE, drawPartFrame = TRUE;
        BOOL showPartNumber = TRUE, showPartName = TRUE;
        CRect clip;
    } m_savedOutput;

  public:
    // Shared steps of the handlers.
    // Stores the pointer, prepares dc, removes the cross cursor and sets
    // m_ptCursor (and the status-bar panes).
    void CommonStart(CDC& dc, CPoint point);
    // Erases the frame and the XOR image, draws the selection normally and
    // lets the document finish the edit.
    void FinishPendingEdit(CDC& dc, CPelkDoc* pDoc);
    // The rectangle of the sheet that the window shows, clamped to the sheet.
    CRect VisibleSheetRect() const;
    CSize SheetSize() const;
    // The pointer in client pixels, and whether it is inside the client area.
    bool PointerInClient(CPoint& client) const;
    // Moves the mouse pointer to m_ptCursor (after a find or jump dialog).
    void MovePointerToCursor();
    // Writes an [Option] key when the application has an INI file.
    void WriteOption(const char* key, int value) const;
    // The path a comment names, resolved against the schematic's folder; a
    // web address stays as it is.
    static CString ResolveCommentPath(const CString& schematicPath, const CString& text);
    // A comment naming a web address ("http://" or "https://" in any case,
    // no control characters): the desktop's opener gets it as it stands.
    static bool IsWebAddress(const char* text);

    DECLARE_MESSAGE_MAP()
};
