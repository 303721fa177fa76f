// CPelkView placement operations and edit commands.  Each works through the
// document's edit operations and keeps the screen in step with the overlays.
#include <algorithm>

#include "editor/PartDialogs.h"
#include "editor/PelkView.h"
#include "fw/core/clipboard.h"
#include "fw/core/paths.h"
#include "fw/dlg/DlgText.h"
#include "fw/dlg/MessageBox.h"
#include "library/PartLibraries.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"

namespace {

// The range test holds as long as the entry tool ids stay consecutive; PlaceEntry and
// FlipEntryTool also calculate with them.
bool IsEntryTool(UINT tool) {
    return tool >= ID_TOOL_BUS_ENTRY && tool <= ID_TOOL_WIRE_ENTRY_MIRRORED;
}

// A string of the table, or the text given when the table lacks it, as the
// CP932 bytes message boxes show (resource texts are UTF-8).
CString TableString(UINT id, const char* fallback) {
    CString s;
    // An entry that loads but is empty counts as lacking. The fallback goes through the same
    // conversion below, so it must be given as UTF-8.
    if (!s.LoadString(id) || s.IsEmpty()) s = fallback;
    return CString(fw::Utf8ToCp932(static_cast<const char*>(s)).c_str());
}

// The new object goes to the edit layer (layers beyond 15 do not exist).
void ToEditLayer(CPelkObj* obj, const CPelkDoc* doc) {
    // With an edit layer of 16 or more the object keeps the layer it already has.
    if (doc->m_nEditLayer < 16) obj->m_nLayer = doc->m_nEditLayer;
}

} // namespace

// --- placement ------------------------------------------------------------------

namespace {
// Adds obj as a new object and commits it at once (junctions, entries,
// lines), drawing it normally.  Returns 0 (obj deleted) when the document
// refuses it.
int AddCommitted(CPelkView& view, CDC* dc, CPelkDoc* doc, CPelkObj* obj, bool mark) {
    ToEditLayer(obj, doc);
    // On refusal the object still belongs to this function and is deleted here; once accepted it
    // is left to the document.
    if (!doc->AddNewObject(obj)) {
        delete obj;
        return 0;
    }
    // Wires, buses and dashes pass mark as true, junctions and entries as false.
    if (mark) doc->MarkChanged();
    // The object is drawn after the commit, so FinishEdit must leave obj alive.
    doc->FinishEdit();
    view.DrawObjects(dc, std::vector<CPelkObj*>{obj}, kDrawNormal, 0);
    return 1;
}
} // namespace

int CPelkView::PlaceJunction(CDC* pDC, CPelkDoc* pDoc) {
    CPelkJunc* junc = PelkNew<CPelkJunc>();
    if (!junc) return 0;
    junc->SetPosition(m_ptPreview);
    return AddCommitted(*this, pDC, pDoc, junc, false);
}

int CPelkView::PlaceEntry(CDC* pDC, CPelkDoc* pDoc) {
    CPelkEntry* entry = PelkNew<CPelkEntry>();
    if (!entry) return 0;
    // The style is the tool's distance from ID_TOOL_BUS_ENTRY: that tool gives 0, and the form
    // FlipEntryTool reaches from it gives 1.
    entry->SetStyle(static_cast<int>(m_nTool - ID_TOOL_BUS_ENTRY));
    entry->SetPosition(m_ptPreview);
    return AddCommitted(*this, pDC, pDoc, entry, false);
}

namespace {
// Turns a drag into an L of up to two lines that meet at a corner. Each leg is added and committed
// as an object of its own.
template <class Line> int PlaceLegs(CPelkView& view, CDC* dc, CPelkDoc* doc) {
    const CPoint start = view.m_ptDragStart, end = view.m_ptDragCurrent;
    // A drag from (10,10) to (50,30) has its corner at (50,10) when the horizontal leg comes
    // first, else at (10,30).
    const CPoint corner = view.m_bHorizontalFirst ? CPoint(end.x, start.y) : CPoint(start.x, end.y);
    int placed = 0;
    auto leg = [&](CPoint a, CPoint b) {
        Line* line = PelkNew<Line>();
        // This leaves the lambda alone, so the other leg is still tried.
        if (!line) return;
        line->SetPosition(a);
        line->SetEndPoint(b);
        placed += AddCommitted(view, dc, doc, line, true);
    };
    // The two tests drop legs of no length. A straight drag has its corner on one of its ends and
    // gives one line; a drag that ends where it began gives none.
    if (corner != start) leg(start, corner);
    if (corner != end) leg(corner, end);
    // One accepted leg is enough for success, even if the other was refused.
    return placed > 0 ? 1 : 0;
}
} // namespace

int CPelkView::PlaceWire(CDC* pDC, CPelkDoc* pDoc) {
    return PlaceLegs<CPelkWire>(*this, pDC, pDoc);
}
int CPelkView::PlaceBus(CDC* pDC, CPelkDoc* pDoc) {
    return PlaceLegs<CPelkBus>(*this, pDC, pDoc);
}

int CPelkView::PlaceDash(CDC* pDC, CPelkDoc* pDoc) {
    // A dash runs directly from start to end with no corner, so this single test rules out a line
    // of no length.
    if (m_ptDragStart == m_ptDragCurrent) return 0;
    CPelkDash* dash = PelkNew<CPelkDash>();
    if (!dash) return 0;
    dash->SetPosition(m_ptDragStart);
    dash->SetEndPoint(m_ptDragCurrent);
    return AddCommitted(*this, pDC, pDoc, dash, true);
}

namespace {
// Puts a new tag, label, comment or part floating as the new selection: XOR
// image, added, marked, frame.
int AddFloating(CPelkView& view, CDC* dc, CPelkDoc* doc, CPelkObj* obj) {
    // Unlike AddCommitted, this does not call FinishEdit: the edit stays pending, so the object
    // can still be moved or changed as the selection.
    ToEditLayer(obj, doc);
    if (!doc->AddNewObject(obj)) {
        delete obj;
        return 0;
    }
    // DrawSelection takes what it draws from the document, so it has to come after AddNewObject
    // has accepted the object.
    view.DrawSelection(dc, doc, kDrawXor, TRUE);
    doc->MarkChanged();
    view.DrawSelectionFrame(dc, doc, TRUE);
    return 1;
}
} // namespace

namespace {
// The text dialog of a tool; the stand-in says that it is not there yet.
// False when the dialog was not confirmed: the tool then goes back to the
// Selector.
bool AskText(CPelkView* view, UINT tool, PelkTextDialogResult& result) {
    PelkViewEnv& env = ThePelkViewEnv();
    // Starting from IDCANCEL makes a missing dialog take the same way out as a cancelled one.
    int answer = IDCANCEL;
    if (env.textDialog)
        answer = env.textDialog(view, tool, result);
    else
        env.MessageBox("The attribute dialog of this tool is not available yet.  ",
                       MB_OK | MB_ICONEXCLAMATION);
    if (answer == IDOK) return true;
    // Posted rather than sent: the command is handled after the current message, so the tool does
    // not change while the placement is still running.
    view->PostMessage(WM_COMMAND, ID_TOOL_SELECTOR, 0);
    return false;
}
} // namespace

namespace {
// The Tag, Label and Comment tools: the tool's dialog, then the new object
// floating at the snapped point.  Labels and comments need a text.
template <class T, class SetStyle>
int PlaceTextObject(CPelkView& view, CDC* dc, CPelkDoc* doc, CPoint pt, UINT tool, bool needsText,
                    SetStyle setStyle) {
    PelkTextDialogResult r;
    if (!AskText(&view, tool, r)) return 0;
    // An empty text places nothing but posts no command, so the tool stays active, unlike after a
    // cancelled dialog.
    if (needsText && r.text.IsEmpty()) return 0;
    T* obj = PelkNew<T>();
    if (!obj) return 0;
    setStyle(*obj, r);
    obj->SetText(r.text);
    obj->SetPosition(view.SnapToGrid(pt));
    return AddFloating(view, dc, doc, obj);
}
} // namespace

int CPelkView::PlaceTag(CDC* pDC, CPelkDoc* pDoc, CPoint pt) {
    // Tags pass false for needsText, so one with an empty text is placed too. The style from the
    // dialog is used unchanged.
    return PlaceTextObject<CPelkTag>(
        *this, pDC, pDoc, pt, ID_TOOL_TAG, false,
        [](CPelkTag& t, const PelkTextDialogResult& r) { t.SetStyle(r.style); });
}

int CPelkView::PlaceLabel(CDC* pDC, CPelkDoc* pDoc, CPoint pt) {
    // The empty lambda means that a style returned by the dialog is ignored for labels.
    return PlaceTextObject<CPelkLabel>(*this, pDC, pDoc, pt, ID_TOOL_LABEL, true,
                                       [](CPelkLabel&, const PelkTextDialogResult&) {});
}

int CPelkView::PlaceComment(CDC* pDC, CPelkDoc* pDoc, CPoint pt) {
    // The dialog's switch is the inverse of the style: off draws with the
    // comment font (style 1).
    return PlaceTextObject<CPelkComment>(
        *this, pDC, pDoc, pt, ID_TOOL_COMMENT, true,
        [](CPelkComment& c, const PelkTextDialogResult& r) { c.SetStyle(r.style ? 0 : 1); });
}

// Asks for a part name, looks it up, builds the part from the library entry and leaves it floating
// with its reference point on the grid. Each early return comes before the document is touched.
int CPelkView::PlacePart(CDC* pDC, CPelkDoc* pDoc, CPoint pt) {
    PelkViewEnv& env = ThePelkViewEnv();
    // The slot used last is tested first, because the selection dialog is opened on it.
    if (!ThePartLibraries().GetSlot(m_nLastLibrary)) {
        env.MessageBox(
            fw::Utf8ToCp932(
                "ﾗｲﾌﾞﾗﾘが登録されていません。\r\nﾒﾆｭｰの[設定]→[ﾗｲﾌﾞﾗﾘ]で登録してください。")
                .c_str(),
            MB_OK | MB_ICONEXCLAMATION);
        PostMessage(WM_COMMAND, ID_TOOL_SELECTOR, 0);
        return 0;
    }
    CString name;
    int answer = IDCANCEL;
    if (env.selectPart)
        answer = env.selectPart(this, m_nLastLibrary, name);
    else
        env.MessageBox("The part selection dialog is not available yet.  ",
                       MB_OK | MB_ICONEXCLAMATION);
    if (answer != IDOK) {
        PostMessage(WM_COMMAND, ID_TOOL_SELECTOR, 0);
        return 0;
    }
    // The name as typed first, then in upper case (library names are
    // upper case, and the user may type them in either).
    int slot = 0, pos = 0;
    // FindPart reports where it found the part through slot and pos; both are needed below to
    // remember the choice.
    CPartIndex* entry = FindPart(name, &slot, &pos);
    if (!entry) {
        // The upper-case form is made in a copy, so the message below can show the name as it was
        // typed.
        CString upper = name;
        upper.MakeUpper();
        entry = FindPart(upper, &slot, &pos);
    }
    if (!entry) {
        CString text = TableString(61450, "Libraries do not have Component \"%1\". ");
        // The name is put in after TableString has converted the text, so its own bytes are not
        // converted.
        text.Replace("%1", name);
        env.MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return 0; // the tool stays
    }
    CPelkPart* part = PelkNew<CPelkPart>();
    if (!part) return 0;
    // The library and the position are remembered only once a part has been found and created; a
    // mistyped name leaves the last choice as it was.
    m_nLastLibrary = slot;
    if (CPartLib* lib = ThePartLibraries().GetSlot(slot)) lib->m_nLastChosen = pos;
    // The count is passed before it is raised: with m_nPartCount at 4 the part receives 4 and the
    // count becomes 5.
    part->SetFromLibraryEntry(entry, pDoc->m_nPartCount, &pDoc->m_params);
    pDoc->m_nPartCount++;
    const CPoint target = SnapToGrid(pt), ref = part->GetRefPoint();
    // The move is the difference between the two points: for a target of (100,50) and a reference
    // point at (12,8) the part moves by (88,42).
    part->MoveBy(target.x - ref.x, target.y - ref.y);
    return AddFloating(*this, pDC, pDoc, part);
}

// --- undo, delete, cut, copy, paste ------------------------------------------------

void CPelkView::OnEditUndo() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    doc->Undo();
    // The drag image was built from the selection before the undo and no longer matches it.
    DeleteDragImage();
    m_bSelectionShown = m_bFrameShown = FALSE; // the repaint shows the restored state
    // A null sender makes every view of the document update, this one included.
    doc->UpdateAllViews(nullptr);
}

void CPelkView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    pCmdUI->Enable(doc && doc->CanUndo());
}

namespace {
// Delete and Cut: the selection leaves the screen, then the document.  The
// erased area is repainted afterwards, so objects that shared pixels with
// the selection (crossing wires, junctions, part texts) are drawn again
// instead of keeping black holes.
void EraseAndRemove(CPelkView& view, CPelkDoc* doc, bool cut) {
    // The rectangle is read before the removal, while m_rcSelection still describes the objects
    // that are about to go.
    CRect area = view.ToScreen(doc->m_rcSelection);
    {
        // The inner block releases this device context before the repaint below starts.
        CClientDC dc(&view);
        view.OnPrepareDC(&dc);
        // The cross cursor comes off before anything else is drawn and goes back last, so the
        // exclusive-or drawing between does not mix with it.
        view.DrawCrossCursor(&dc, FALSE);
        view.DrawSelectionFrame(&dc, doc, FALSE);
        // Exclusive-or drawing is undone by drawing the same image again, so this must happen
        // while the document still holds the selection.
        view.DrawSelection(&dc, doc, kDrawXor, FALSE);
        view.DeleteDragImage();
        if (cut)
            doc->CutSelection();
        else
            doc->DeleteSelection();
        view.DrawCrossCursor(&dc, TRUE);
    }
    CPoint scroll = view.GetScrollPosition();
    // ToScreen does not account for scrolling, but InvalidateRect wants client coordinates: a left
    // edge at 500 with the view scrolled by 300 lies at 200 in the window.
    area.OffsetRect(-scroll.x, -scroll.y);
    area.InflateRect(22, 22); // frame, pin texts and pen widths reach past the rectangle
    view.InvalidateRect(&area);
    // Paints the invalid area at once instead of waiting for the next paint message.
    view.UpdateWindow();
}
} // namespace

void CPelkView::OnEditDelete() {
    CPelkDoc* doc = GetDocument();
    if (doc && doc->HasBlockSelection()) EraseAndRemove(*this, doc, false);
}

void CPelkView::OnEditCut() {
    CPelkDoc* doc = GetDocument();
    if (doc && doc->HasBlockSelection()) EraseAndRemove(*this, doc, true);
}

void CPelkView::OnEditCopy() {
    // The argument 0 asks for the ordinary copy; OnEditCopyBitmap passes 1 after setting a bitmap
    // writer in the document.
    if (CPelkDoc* doc = GetDocument(); doc && doc->HasBlockSelection()) doc->CopySelection(0);
}

void CPelkView::OnUpdateEditDelete(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    pCmdUI->Enable(doc && doc->HasBlockSelection());
}

void CPelkView::OnUpdateEditCut(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    // Cut is offered under fewer conditions than Delete: besides a selection it needs one of these
    // tools to be active.
    const UINT t = m_nTool;
    const bool tool = t == ID_TOOL_SELECTOR || t == ID_TOOL_DRAG || t == ID_TOOL_PARTS ||
                      t == ID_TOOL_TAG || t == ID_TOOL_LABEL || t == ID_TOOL_COMMENT;
    pCmdUI->Enable(doc && doc->HasBlockSelection() && tool);
}

// Pastes at the pointer if it is over a usable part of the sheet, else at the middle of the
// visible part. What was pasted stays floating as the selection.
void CPelkView::OnEditPaste() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // The tool is ended before the clipboard is checked, so the view is on the Selector even if
    // nothing gets pasted.
    if (m_nTool != ID_TOOL_SELECTOR) {
        EndTool();
        m_nTool = ID_TOOL_SELECTOR;
    }
    if (!IsPasteAvailable()) return;
    // Plain text alone: labels, tags or comments, as the user chooses.
    PelkViewEnv& env = ThePelkViewEnv();
    if (!IsClipboardFormatAvailable(PelkClipboardFormat()) && env.pasteTypeDialog) {
        // The dialog works on a copy, so cancelling leaves the remembered type alone. A confirmed
        // type is offered first the next time.
        int type = m_nPasteTextType;
        if (env.pasteTypeDialog(this, type) != IDOK) return;
        m_nPasteTextType = type;
    }
    CSize sheet = SheetSize();
    CRect vis = VisibleSheetRect();
    CPoint pt((vis.left + vis.right) / 2, (vis.top + vis.bottom) / 2);
    CPoint client;
    if (PointerInClient(client)) {
        CPoint scroll = GetScrollPosition();
        // The scroll offset turns the client position into one on the whole scrolled area, which
        // ToSheet then converts to sheet units.
        CPoint s = ToSheet(CPoint(client.x + scroll.x, client.y + scroll.y));
        // Points within 20 units of the right or bottom edge are not used: on a sheet 1000 wide, x
        // = 980 is accepted and 981 falls back to the middle.
        if (s.x <= sheet.cx - 20 && s.y <= sheet.cy - 20) pt = s;
    }
    // The lower limit of 10 applies to the pointer and to the middle alike, and comes before the
    // snap to the grid.
    pt.x = std::max<LONG>(pt.x, 10);
    pt.y = std::max<LONG>(pt.y, 10);
    pt = SnapToGrid(pt);

    CClientDC dc(this);
    OnPrepareDC(&dc);
    DrawCrossCursor(&dc, FALSE);
    // A selection that is still floating is settled first, so the paste does not meet a pending
    // edit.
    if (doc->m_nEditState) FinishPendingEdit(dc, doc);
    DeleteDragImage();
    doc->PasteClipboard(pt, m_nPasteTextType);
    // The edit state tells whether the paste left something floating; if not, there is no frame or
    // image to draw.
    if (doc->m_nEditState) {
        DrawSelectionFrame(&dc, doc, TRUE);
        BuildDragImage();
        DrawSelection(&dc, doc, kDrawXor, TRUE);
    }
    DrawCrossCursor(&dc, TRUE);
}

void CPelkView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsPasteAvailable());
}

// --- rotate, mirror, symbol swap, attributes ----------------------------------------

namespace {
// Flips the entry preview between its two forms (rotate and mirror with an
// entry tool): the mirrored form sits 10 units to the right.
void FlipEntryTool(CPelkView& view, CDC& dc) {
    // The old preview is erased while m_nTool and m_ptPreview still have the values it was drawn
    // with.
    view.DrawToolPreview(&dc, FALSE);
    UINT& t = view.m_nTool;
    const bool toMirrored = t == ID_TOOL_BUS_ENTRY || t == ID_TOOL_WIRE_ENTRY;
    // t refers to m_nTool itself, so this switches the tool. Each mirrored id must directly follow
    // its plain one.
    t = toMirrored ? t + 1 : t - 1;
    // The shift is undone by the next flip: a preview at x = 100 goes to 110 and back to 100.
    view.m_ptPreview.x += toMirrored ? 10 : -10;
    view.DrawToolPreview(&dc, TRUE);
}
} // namespace

namespace {
// Rotate, mirror and swap: the frame and the selection's exclusive-or image
// come off, the edit changes the selection, and both go back on.
template <class Edit> void ChangeSelection(CPelkView& view, CDC& dc, CPelkDoc* doc, Edit edit) {
    view.DrawSelectionFrame(&dc, doc, FALSE);
    view.DrawSelection(&dc, doc, kDrawXor, FALSE);
    // The edit must run between the two pairs of calls: if the selection changed before the old
    // image was off, the second exclusive-or would no longer match it and leave traces.
    edit();
    view.DrawSelection(&dc, doc, kDrawXor, TRUE);
    view.DrawSelectionFrame(&dc, doc, TRUE);
}
} // namespace

void CPelkView::OnEditRotate() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    // With an entry tool the command turns the preview and leaves the document's selection alone.
    if (IsEntryTool(m_nTool)) {
        FlipEntryTool(*this, dc);
        return;
    }
    if (!doc->CanRotate()) return;
    ChangeSelection(*this, dc, doc, [doc] { doc->RotateSelection(); });
}

void CPelkView::OnUpdateEditRotate(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    pCmdUI->Enable(IsEntryTool(m_nTool) || (doc && doc->CanRotate()));
}

void CPelkView::OnEditMirror() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    if (IsEntryTool(m_nTool)) {
        FlipEntryTool(*this, dc);
        return;
    }
    // The single-object mirror wins when both are possible. The answer is taken once, before the
    // edit can change it.
    const bool single = doc->CanMirror();
    if (!single && !doc->CanMirrorBlock()) return;
    ChangeSelection(*this, dc, doc, [&] {
        if (single) {
            doc->MirrorSelection();
        } else {
            doc->MirrorBlock();
            // The mirrored block no longer matches its drag image, so the image is rebuilt before
            // ChangeSelection draws the selection again.
            BuildDragImage();
        }
    });
}

void CPelkView::OnUpdateEditMirror(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    pCmdUI->Enable(IsEntryTool(m_nTool) || (doc && (doc->CanMirror() || doc->CanMirrorBlock())));
}

void CPelkView::OnEditSwapSymbol() {
    CPelkDoc* doc = GetDocument();
    if (!doc || !doc->CanSwapSymbol()) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    ChangeSelection(*this, dc, doc, [doc] { doc->SwapSymbol(); });
}

void CPelkView::OnUpdateEditSwapSymbol(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    pCmdUI->Enable(doc && doc->CanSwapSymbol());
}

// Here the edit comes before the erasing, unlike in ChangeSelection, so the old look is kept in a
// clone and a copy of the rectangle.
void CPelkView::OnEditAttribute() {
    CPelkDoc* doc = GetDocument();
    if (!doc || !doc->CanEditAttributes()) return;
    CPelkObj* obj = doc->GetSelectedObject();
    if (!obj) return;
    std::unique_ptr<CPelkObj> before(obj->Clone());
    const CRect oldRect = doc->m_rcSelection;
    // When the edit reports no change, the screen still shows the right state and nothing is
    // redrawn.
    if (!doc->EditSelectedAttributes() || !before) return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    if (m_bFrameShown) {
        CRect r = ToScreen(oldRect);
        r.left -= 1, r.top -= 1, r.right += 2, r.bottom += 2;
        // DrawFocusRect draws by exclusive or, so drawing the old frame's rectangle again removes
        // it. The selection rectangle in the document may already differ.
        dc.DrawFocusRect(r);
        m_bFrameShown = FALSE;
    }
    if (m_bSelectionShown) {
        // The clone is drawn instead of the selected object, because the image on the screen still
        // has the old attributes.
        DrawObjects(&dc, std::vector<CPelkObj*>{before.get()}, kDrawXor, kDrawAllLayers);
        m_bSelectionShown = FALSE;
    }
    DrawSelection(&dc, doc, kDrawXor, TRUE);
    // The new attributes can change the object's extent, so the rectangle is renewed before the
    // frame is drawn.
    if (CPelkObj* now = doc->GetSelectedObject()) doc->m_rcSelection = now->GetBoundRect();
    DrawSelectionFrame(&dc, doc, TRUE);
}

void CPelkView::OnUpdateEditAttribute(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    pCmdUI->Enable(doc && doc->CanEditAttributes());
}

void CPelkView::OnRefreshView() {
    PelkViewEnv& env = ThePelkViewEnv();
    if (env.runAnalysis)
        env.runAnalysis(this);
    else
        env.MessageBox("The analysis is not available yet.  ", MB_OK | MB_ICONINFORMATION);
    // The repaint follows whether or not an analysis was run.
    if (CPelkDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr);
}

// --- comment file, layers ------------------------------------------------------------

bool CPelkView::IsWebAddress(const char* text) {
    if (!text) return false;
    const std::string t = text;
    auto startsNoCase = [&](const char* prefix) {
        const size_t n = std::strlen(prefix);
        if (t.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(t[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsNoCase("http://") && !startsNoCase("https://")) return false;
    // One control character anywhere, such as a line break, makes the text no address. Bytes above
    // 0x7F are allowed.
    return std::none_of(t.begin(), t.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

CString CPelkView::ResolveCommentPath(const CString& schematicPath, const CString& text) {
    if (IsWebAddress(text)) return text;
    CString folder;
    if (!schematicPath.IsEmpty()) {
        std::string p(schematicPath);
        std::size_t slash = p.find_last_of('/');
        // The slash is kept: "/work/amp/main" gives "/work/amp/". Without a slash, or with an
        // unnamed schematic, the folder stays empty and is passed on as null.
        if (slash != std::string::npos) folder = p.substr(0, slash + 1).c_str();
    }
    return fw::MapWindowsPath(text, folder.IsEmpty() ? nullptr : static_cast<const char*>(folder));
}

void CPelkView::OnOpenCommentFile() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CPelkObj* obj = doc->GetSelectedObject();
    if (!obj || obj->GetType() != kPelkTypeComment) return;
    const CString& text = static_cast<CPelkComment*>(obj)->m_pszText;
    // Resolved against the schematic's folder; the current directory stays.
    CString path = ResolveCommentPath(doc->m_strFilePath, text);
    PelkViewEnv& env = ThePelkViewEnv();
    // A missing opener counts as a failure, so the user gets the message in both cases.
    bool opened = env.shellOpen && env.shellOpen(path);
    if (!opened)
        env.MessageBox(TableString(61462, "ｺﾒﾝﾄ値の名前のﾌｧｲﾙのｵｰﾌﾟﾝに失敗しました"), MB_OK);
}

void CPelkView::OnUpdateOpenCommentFile(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    CPelkObj* obj = doc ? doc->GetSelectedObject() : nullptr;
    pCmdUI->Enable(obj && obj->GetType() == kPelkTypeComment);
}

void CPelkView::OnMoveToLayer(UINT nID) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // The layer is the distance from ID_EDIT_TO_LAYER0, so the ids of the layer commands must be
    // consecutive.
    const int layer = static_cast<int>(nID - ID_EDIT_TO_LAYER0);
    const int dim = doc->m_bHighlightEditLayer ? kDrawDimmed : 0;
    if (doc->SetSelectionLayer(layer) && doc->m_nEditState) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        DrawCrossCursor(&dc, FALSE);
        DrawSelectionFrame(&dc, doc, FALSE);
        DrawSelection(&dc, doc, kDrawXor, FALSE);
        // The floating image is replaced by a permanent one. It is dimmed when the edit layer is
        // highlighted, since the menu offers only layers other than that one.
        DrawSelection(&dc, doc, kDrawNormal | dim, TRUE);
        doc->FinishEdit();
        DrawCrossCursor(&dc, TRUE);
    }
}

void CPelkView::OnUpdateMoveToLayer(CCmdUI* pCmdUI) {
    CPelkDoc* doc = GetDocument();
    auto enabled = [&](int n) {
        return doc && doc->HasBlockSelection() &&
               (m_nTool == ID_TOOL_SELECTOR || m_nTool == ID_TOOL_DRAG) && n != doc->m_nEditLayer &&
               (doc->m_wVisibleLayers & (1u << n)) != 0;
    };
    // The framework also sends the first item's id for the submenu as a whole, with m_pSubMenu
    // set. The submenu is enabled if at least one of layers 0 to 7 can be chosen.
    if (pCmdUI->m_pSubMenu && pCmdUI->m_nID == ID_EDIT_TO_LAYER0) {
        bool any = false;
        for (int n = 0; n < 8; ++n)
            any = any || enabled(n);
        pCmdUI->Enable(any);
        return;
    }
    pCmdUI->Enable(enabled(static_cast<int>(pCmdUI->m_nID - ID_EDIT_TO_LAYER0)));
}

// --- printing -----------------------------------------------------------------------

void CPelkView::MovePointerToCursor() {
    CPoint scroll = GetScrollPosition();
    // Taking off the scroll offset gives client coordinates; ClientToScreen then makes them the
    // desktop coordinates SetCursorPos needs.
    POINT p{ToScreen(m_ptCursor.x) - scroll.x, ToScreen(m_ptCursor.y) - scroll.y};
    ClientToScreen(&p);
    SetCursorPos(p.x, p.y);
}

void CPelkView::OnFilePrint() {
    // The active tool is ended before the base class starts printing.
    EndTool();
    PelkViewEnv& env = ThePelkViewEnv();
    if (env.restorePrinterSetup) env.restorePrinterSetup();
    CScrollView::OnFilePrint();
    if (env.savePrinterSetup) env.savePrinterSetup();
}

void CPelkView::OnFilePrintPreview() {
    EndTool();
    if (const auto& restore = ThePelkViewEnv().restorePrinterSetup) restore();
    CScrollView::OnFilePrintPreview();
}

void CPelkView::JumpTo(CPoint pt) {
    CSize sheet = SheetSize();
    // A point outside goes to the nearest edge: x = 1200 on a sheet 1000 wide becomes 1000.
    pt.x = std::clamp<LONG>(pt.x, 0, sheet.cx);
    pt.y = std::clamp<LONG>(pt.y, 0, sheet.cy);
    // UpdateAllViews calls the views' OnUpdate before it returns, so the flag and the centre must
    // be set first. Clearing the flag afterwards keeps later updates from centring again.
    m_bCentreOnUpdate = TRUE;
    m_ptZoomCentre = pt;
    m_ptCursor = pt;
    if (CPelkDoc* doc = GetDocument()) doc->UpdateAllViews(nullptr);
    m_bCentreOnUpdate = FALSE;
}
