/*
 * Holds the sheet's objects in a ring of four lists and edits them with up to two steps of undo.
 * Counting from m_nUndoHead, lists 0 to m_nUndoCount are the base and the committed steps; the
 * list after them floats, holding new objects or working copies. Selecting moves originals out of
 * their lists into m_selection and clones them, and moving, rotating and mirroring touch the
 * clones. FinishEdit then commits the clones together with the originals marked deleted, or puts
 * the originals back if nothing changed.
 */
#include "schematic/PelkDoc.h"

#include <algorithm>

#include "fw/dlg/MessageBox.h"
#include "schematic/PelkPart.h"
#include "schematic/PelkPartEntry.h"
#include "schematic/RectUtil.h"
#include "schematic/Stretch.h"

IMPLEMENT_DYNCREATE(CPelkDoc, CDocument)

namespace {

CSize SheetPreset(int code) {
    return CSize(SchematicLayout::kSheetPresetWidth[code],
                 SchematicLayout::kSheetPresetHeight[code]);
}

// Rounds a value of zero or more up to a multiple of 10: 41 gives 50, 40 stays 40.
int RoundUp10(int v) {
    return (v + 9) / 10 * 10;
}

void Remove(PelkObjList& list, CPelkObj* obj) {
    auto it = std::find(list.begin(), list.end(), obj);
    if (it != list.end()) list.erase(it);
}

} // namespace

CPelkDoc::CPelkDoc() {
    std::fill(std::begin(m_bShowNoNumberHelp), std::end(m_bShowNoNumberHelp), 1);
    m_params.SetSelectedPartQuery(
        [this](const char* keyword) { return SelectedPartsNumber(keyword); });
}

CPelkDoc::~CPelkDoc() {
    // The query captures this document, so it is withdrawn before the objects it looks at are
    // deleted.
    m_params.SetSelectedPartQuery(nullptr);
    for (PelkObjList& list : m_undoLevels)
        DeleteList(list);
    DeleteList(m_selection);
}

int CPelkDoc::MessageBox(const char* text, UINT type) {
    if (m_pfnMessageBox) return m_pfnMessageBox(text, type);
    return AfxMessageBox(text, type);
}

void CPelkDoc::DeleteList(PelkObjList& list) {
    for (CPelkObj* obj : list)
        delete obj;
    list.clear();
}

// --- lists ---------------------------------------------------------------

PelkObjList* CPelkDoc::GetLevelList(int i) {
    // Index 0 is the base and m_nUndoCount the newest step; the floating list lies one past that
    // and gets null here.
    if (i < 0 || i > m_nUndoCount) return nullptr;
    return &m_undoLevels[(m_nUndoHead + i) % 4];
}

// With at most two steps the floating list never coincides with a live level: head 5 and count 2
// give slot 0, while the levels use slots 1, 2 and 3.
PelkObjList& CPelkDoc::GetFloatingList() {
    return m_undoLevels[(m_nUndoHead + m_nUndoCount + 1) % 4];
}

CPelkObj* CPelkDoc::GetSelectedObject() {
    PelkObjList& f = GetFloatingList();
    if (!(m_nEditState & kEditSingle) || f.empty()) return nullptr;
    return f.front();
}

// --- edits ---------------------------------------------------------------

int CPelkDoc::AddNewObject(CPelkObj* obj) {
    // When this returns 0 the object stays with the caller; otherwise the document owns and
    // deletes it.
    if (m_nEditState != 0 || !obj) return 0;
    GetFloatingList().push_back(obj);
    m_ptRef = obj->GetRefPoint();
    m_rcSelection = obj->GetBoundRect();
    m_nEditState = kEditSingle | kEditNew;
    return 1;
}

void CPelkDoc::TakeObject(int listIndex, CPelkObj* obj) {
    // The level is kept as an absolute number, head plus index, so it still tells the source list
    // after CommitEdit has advanced the head.
    obj->m_nUndoLevel = m_nUndoHead + listIndex;
    obj->m_nFlags = kPelkSelected;
    Remove(*GetLevelList(listIndex), obj);
    m_selection.push_back(obj);
}

bool CPelkDoc::MakeWorkingCopies() {
    PelkObjList& f = GetFloatingList();
    if (!f.empty()) return false;
    for (CPelkObj* obj : m_selection) {
        CPelkObj* copy = nullptr;
        // Clone may return null or throw, and push_back may throw after a good clone. The handler
        // frees that clone, which is in no list yet, and every case ends in the same rollback.
        try {
            copy = obj->Clone();
            if (copy) f.push_back(copy);
        } catch (...) {
            delete copy;
            copy = nullptr;
        }
        if (!copy) {
            // Out of memory: drop the copies made so far and put every taken
            // object back, so that no original is left without a copy.
            DeleteList(f);
            RestoreOriginals();
            m_nEditState = 0;
            return false;
        }
    }
    return true;
}

int CPelkDoc::SelectObjectAtPoint(CPoint pt) {
    if (m_nEditState != 0) return 0;
    CPelkObj* best = nullptr;
    int bestList = 0;
    DWORD bestPriority = 0;
    for (int i = 0; i <= m_nUndoCount; ++i) {
        for (CPelkObj* obj : *GetLevelList(i)) {
            if ((obj->m_nFlags & kPelkDeleted) || obj->m_nLayer != m_nEditLayer) continue;
            const DWORD hit = obj->HitTestPoint(pt, 1);
            if (hit == 0) continue;
            const DWORD priority = hit & 0xFFFF;
            // The low 16 bits rank the hits. A tie keeps the earlier find, so an object in an
            // older level wins over an equal one in a newer level.
            if (!best || priority > bestPriority) {
                best = obj;
                bestList = i;
                bestPriority = priority;
            }
        }
    }
    if (!best) {
        m_nEditState = 0;
        return 0;
    }
    TakeObject(bestList, best);
    m_ptRef = best->GetRefPoint();
    m_rcSelection = best->GetBoundRect();
    // Set before the cloning because MakeWorkingCopies resets the state to 0 when it rolls back.
    m_nEditState = kEditSingle | kEditTaken;
    if (!MakeWorkingCopies()) return 0;
    return 1;
}

int CPelkDoc::SelectObjectsInRect(const CRect& rc) {
    if (m_nEditState != 0) return 0;
    int n = 0;
    for (int i = 0; i <= m_nUndoCount; ++i) {
        PelkObjList& list = *GetLevelList(i);
        // Matches are gathered first, since TakeObject erases from the list this loop walks and
        // would invalidate its iterator.
        PelkObjList taken;
        for (CPelkObj* obj : list) {
            if ((obj->m_nFlags & kPelkDeleted) || obj->m_nLayer != m_nEditLayer) continue;
            if (obj->HitTestRect(rc) & kPelkBothEnds) taken.push_back(obj);
        }
        for (CPelkObj* obj : taken) {
            const CRect bounds = obj->GetBoundRect();
            m_rcSelection = n == 0 ? bounds : UnionRectIncl(m_rcSelection, bounds);
            TakeObject(i, obj);
            ++n;
        }
    }
    m_nSelCount = n;
    if (n == 0) {
        m_nEditState = 0;
        return 0;
    }
    if (n == 1) {
        m_nEditState = kEditSingle | kEditTaken;
        m_ptRef = m_selection.front()->GetRefPoint();
    } else {
        m_nEditState = kEditMulti | kEditTaken;
        // Several objects share no reference point, so the top left corner rounded up to 10
        // serves: left 43 and top 20 give (50, 20).
        m_ptRef = CPoint(RoundUp10(m_rcSelection.left), RoundUp10(m_rcSelection.top));
    }
    if (!MakeWorkingCopies()) {
        m_nSelCount = 0;
        return 0;
    }
    return n;
}

int CPelkDoc::HitTestSelection(CPoint pt) {
    if (m_nEditState == 0) return 0;
    // A single object reports what was hit as bits 1, 2 and 4, so body and name together give 3.
    // Other selections are tested by their rectangle.
    if ((m_nEditState & kEditSingle) && !(m_nEditState & kEditDragTool)) {
        CPelkObj* obj = GetSelectedObject();
        if (!obj) return 0;
        const DWORD hit = obj->HitTestPoint(pt, 3);
        return ((hit & kPelkHitBody) ? 1 : 0) | ((hit & kPelkHitName) ? 2 : 0) |
               ((hit & kPelkHitNumber) ? 4 : 0);
    }
    return PointInRect(pt, m_rcSelection) ? 1 : 0;
}

void CPelkDoc::MoveSelection(const CSize& offset) {
    PelkObjList& f = GetFloatingList();
    if (f.empty()) return;
    for (CPelkObj* obj : f)
        obj->MoveBy(offset.cx, offset.cy);
    m_ptRef.x += offset.cx;
    m_ptRef.y += offset.cy;
    m_rcSelection.left += offset.cx;
    m_rcSelection.right += offset.cx;
    m_rcSelection.top += offset.cy;
    m_rcSelection.bottom += offset.cy;
    MarkChanged();
}

int CPelkDoc::RotateSelection() {
    CPelkObj* obj = GetSelectedObject();
    if (!obj || !(obj->GetEditCaps() & kPelkCanRotate)) return 0;
    obj->Rotate();
    m_ptRef = obj->GetRefPoint();
    m_rcSelection = obj->GetBoundRect();
    MarkChanged();
    return 1;
}

int CPelkDoc::MirrorSelection() {
    CPelkObj* obj = GetSelectedObject();
    if (!obj || !(obj->GetEditCaps() & kPelkCanMirror)) return 0;
    obj->Mirror();
    m_ptRef = obj->GetRefPoint();
    m_rcSelection = obj->GetBoundRect();
    MarkChanged();
    return 1;
}

void CPelkDoc::MirrorBlock() {
    PelkObjList& f = GetFloatingList();
    if (f.empty()) return;
    // The axis is the centre rounded to a multiple of 5: 103 gives 105, 102 gives 100. Twice the
    // axis is then a multiple of 10, so reflecting x to 2m - x keeps multiples of 10 on that grid.
    // It is computed before the loop, which rebuilds m_rcSelection.
    const int m = ((m_rcSelection.left + m_rcSelection.right) / 2 + 2) / 5 * 5;
    bool first = true;
    for (CPelkObj* obj : f) {
        obj->MirrorAboutX(m);
        const CRect bounds = obj->GetBoundRect();
        m_rcSelection = first ? bounds : UnionRectIncl(m_rcSelection, bounds);
        first = false;
    }
    if (f.size() == 1)
        m_ptRef = f.front()->GetRefPoint();
    else
        m_ptRef = CPoint(RoundUp10(m_rcSelection.left), RoundUp10(m_rcSelection.top));
    MarkChanged();
}

int CPelkDoc::SetSelectionLayer(int layer) {
    PelkObjList& f = GetFloatingList();
    if (f.empty()) return 0;
    if (layer >= 0 && layer < 16)
        for (CPelkObj* obj : f)
            obj->m_nLayer = layer;
    MarkChanged();
    return 1;
}

int CPelkDoc::EditSelectedAttributes() {
    CPelkObj* obj = GetSelectedObject();
    if (!obj) return 0;
    const int edited = obj->EditAttributes();
    // Unless something else marks a change, FinishEdit drops a taken object's copy and puts the
    // original back.
    if (!edited) return 0;
    m_ptRef = obj->GetRefPoint();
    // A dialog that changed only parameters leaves the schematic's drawing,
    // and the mark that only parameters changed, as they are: the analysis
    // and the monitors go on without a save.
    if (edited != kAttributesParamsOnly) MarkChanged();
    return 1;
}

// The alternate library entry of the single selected part, or null.
static const PelkPartEntry* AlternateOf(CPelkDoc& doc, CPelkPart*& part) {
    CPelkObj* obj = doc.GetSelectedObject();
    part = nullptr;
    if (!obj || obj->GetType() != kPelkTypePart || (doc.m_nEditState & kEditDragTool) ||
        !doc.m_pfnFindAlternateSymbol)
        return nullptr;
    part = static_cast<CPelkPart*>(obj);
    if (!part->m_pLibEntry) return nullptr;
    const std::string name = part->m_pLibEntry->GetName();
    return doc.m_pfnFindAlternateSymbol(name.c_str());
}

int CPelkDoc::CanSwapSymbol() {
    CPelkPart* part = nullptr;
    return AlternateOf(*this, part) ? 1 : 0;
}

int CPelkDoc::SwapSymbol() {
    CPelkPart* part = nullptr;
    const PelkPartEntry* alt = AlternateOf(*this, part);
    if (!alt) return 0;
    part->SetLibraryEntry(alt);
    m_rcSelection = part->GetBoundRect();
    MarkChanged();
    return 1;
}

int CPelkDoc::SelectInRect(const CRect& rc) {
    return StretchSelectInRect(*this, rc);
}

int CPelkDoc::DragSelectAtPoint(CPoint pt) {
    return StretchSelectAtPoint(*this, pt);
}

void CPelkDoc::DeleteSelection() {
    PelkObjList& f = GetFloatingList();
    if (f.empty()) {
        RestoreOriginals(); // nothing to delete; never strand taken objects
        m_nEditState = 0;
        return;
    }
    // The working copies go for good. Taken originals become a step made up of deletions, which
    // Undo can put back; a new object that was not committed leaves no step.
    DeleteList(f);
    if (m_nEditState & kEditTaken) {
        for (CPelkObj* obj : m_selection) {
            obj->m_nFlags |= kPelkDeleted;
            f.push_back(obj);
        }
        m_selection.clear();
        CommitEdit();
    }
    m_nEditState = 0;
}

void CPelkDoc::Undo() {
    // During an edit, undo cancels that edit alone and uses up no committed step.
    if (m_nEditState & (kEditTaken | kEditNew)) {
        DeleteList(GetFloatingList());
        if (m_nEditState & kEditTaken) RestoreOriginals();
        m_nEditState = 0;
        return;
    }
    if (m_nUndoCount == 0) return;
    PelkObjList& newest = *GetLevelList(m_nUndoCount);
    PelkObjList step;
    step.swap(newest);
    for (CPelkObj* obj : step) {
        if (obj->m_nFlags & kPelkDeleted) {
            // The newest level is about to vanish, so m_nUndoCount - 1 is the highest target. An
            // object taken from list 0 at head 2 gives -1 once the head is 3, and the clamp sends
            // it to the base, where its level was merged. Objects not marked deleted were added by
            // this step and are destroyed.
            const int level = std::clamp(obj->m_nUndoLevel - m_nUndoHead, 0, m_nUndoCount - 1);
            obj->m_nFlags = 0;
            obj->m_nUndoLevel = 0;
            GetLevelList(level)->push_back(obj);
        } else {
            delete obj;
        }
    }
    --m_nUndoCount;
}

void CPelkDoc::FinishEdit() {
    if (m_nEditState == 0) return;
    PelkObjList& f = GetFloatingList();
    if (m_nEditState & kEditTaken) {
        // Selecting and letting go without a change must not cost an undo step.
        if (!(m_nEditState & kEditChanged)) {
            DeleteList(f);
            RestoreOriginals();
            m_nEditState = 0;
            return;
        }
        for (CPelkObj* obj : f)
            obj->m_nFlags = 0;
        for (CPelkObj* obj : m_selection) {
            obj->m_nFlags |= kPelkDeleted;
            f.push_back(obj);
        }
        m_selection.clear();
    } else {
        if ((m_nEditState & kEditChanged) && f.empty()) {
            m_nEditState = 0;
            return;
        }
        for (CPelkObj* obj : f)
            obj->m_nFlags = 0;
    }
    // Must run while the list still floats. A comment edited to empty text is dropped here while
    // its original stays marked deleted, so the edit acts as a deletion that Undo can reverse.
    PurgeInvalid(m_nUndoCount + 1);
    CommitEdit();
    m_nEditState = 0;
}

void CPelkDoc::CommitEdit() {
    SetModifiedFlag(TRUE);
    m_bParamsOnlyModified = 0;
    if (m_nUndoCount < 2) {
        // Raising the count is the whole commit: the floating list becomes the newest level and
        // the next slot, empty by then, floats.
        ++m_nUndoCount;
        return;
    }
    // Two steps already: the base merges into the next level, which becomes
    // the new base; what it marked deleted can no longer be undone.
    PelkObjList& base = *GetLevelList(0);
    PelkObjList& next = *GetLevelList(1);
    for (CPelkObj* obj : base) {
        if (obj->m_nFlags & kPelkDeleted)
            delete obj;
        else
            next.push_back(obj);
    }
    base.clear();
    // The count stays 2, so the former step 2 is now step 1, the floating list is step 2 and the
    // emptied base slot floats.
    ++m_nUndoHead;
    PelkObjList& newBase = *GetLevelList(0);
    // Objects marked deleted by the step that just became the base have no undo left to bring them
    // back.
    PelkObjList kept;
    for (CPelkObj* obj : newBase) {
        if (obj->m_nFlags & kPelkDeleted)
            delete obj;
        else
            kept.push_back(obj);
    }
    newBase.swap(kept);
}

void CPelkDoc::MarkChanged() {
    SetModifiedFlag(TRUE);
    m_bParamsOnlyModified = 0;
    m_nEditState |= kEditChanged;
}

void CPelkDoc::RestoreOriginals() {
    for (CPelkObj* obj : m_selection) {
        // No level vanishes here, so unlike in Undo the newest one is a valid target. Objects
        // rejoin at the end of the list, not at their former place.
        const int level = std::clamp(obj->m_nUndoLevel - m_nUndoHead, 0, m_nUndoCount);
        obj->m_nFlags = 0;
        obj->m_nUndoLevel = 0;
        GetLevelList(level)->push_back(obj);
    }
    m_selection.clear();
}

void CPelkDoc::PurgeInvalid(int listIndex) {
    // Indexes the ring directly because GetLevelList returns null for the floating list, which
    // FinishEdit passes in.
    PelkObjList& list = m_undoLevels[(m_nUndoHead + listIndex) % 4];
    PelkObjList kept;
    for (CPelkObj* obj : list) {
        if (obj->IsValid())
            kept.push_back(obj);
        else
            delete obj;
    }
    list.swap(kept);
}

void CPelkDoc::ClearObjectFlags(int listIndex) {
    for (CPelkObj* obj : m_undoLevels[(m_nUndoHead + listIndex) % 4])
        obj->m_nFlags = 0;
}

bool CPelkDoc::CanEditAttributes() {
    CPelkObj* obj = GetSelectedObject();
    return obj && !(m_nEditState & kEditDragTool) && (obj->GetEditCaps() & kPelkCanEditAttributes);
}

bool CPelkDoc::CanRotate() {
    CPelkObj* obj = GetSelectedObject();
    return obj && !(m_nEditState & kEditDragTool) && (obj->GetEditCaps() & kPelkCanRotate);
}

bool CPelkDoc::CanMirror() {
    CPelkObj* obj = GetSelectedObject();
    return obj && !(m_nEditState & kEditDragTool) && (obj->GetEditCaps() & kPelkCanMirror);
}

bool CPelkDoc::CanMirrorBlock() const {
    return !(m_nEditState & kEditSingle) && (m_nEditState & (kEditTaken | kEditNew)) &&
           !(m_nEditState & kEditDragTool);
}

// --- sheet ---------------------------------------------------------------

void CPelkDoc::SetSheetSize(int code, CSize* size) {
    if (code >= 0 && code <= 4) {
        m_nSheetSize = code;
        m_sizeSheet = SheetPreset(code);
        if (size) *size = m_sizeSheet;
    } else if (size) {
        // A free size is clamped, so 300 x 3500 becomes 640 x 3000; the caller's size keeps the
        // unclamped values.
        m_nSheetSize = SchematicLayout::kSheetFree;
        m_sizeSheet =
            CSize(std::clamp<LONG>(size->cx, 640, 5000), std::clamp<LONG>(size->cy, 400, 3000));
    } else {
        m_nSheetSize = 0;
        m_sizeSheet = SheetPreset(0);
    }
}

int CPelkDoc::GetSheetSize(CSize* size) const {
    if (size) *size = m_sizeSheet;
    return m_nSheetSize;
}

CRect CPelkDoc::SheetInnerRect() const {
    return CRect(10, 10, m_sizeSheet.cx - 10, m_sizeSheet.cy - 10);
}

// A comment that merely touches the inner area counts as inside. Taken objects and working copies
// are not in the scanned levels, so they are left out.
std::vector<CPelkObj*> CPelkDoc::ObjectsOutsideSheet() {
    std::vector<CPelkObj*> outside;
    const CRect inner = SheetInnerRect();
    for (int i = 0; i <= m_nUndoCount; ++i)
        for (CPelkObj* obj : *GetLevelList(i))
            if (!(obj->m_nFlags & kPelkDeleted) && obj->HitTestRect(inner) == 0)
                outside.push_back(obj);
    return outside;
}

// --- contents ------------------------------------------------------------

void CPelkDoc::ClearRing() {
    for (PelkObjList& list : m_undoLevels)
        DeleteList(list);
    DeleteList(m_selection);
    m_junctionPool.clear();
    m_pinObjects.clear();
    m_nUndoHead = 0;
    m_nUndoCount = 0;
    m_nEditState = 0;
}

void CPelkDoc::DeleteContents() {
    // FinishEdit may commit and set the modified flag, so the flag is cleared last.
    FinishEdit();
    ClearRing();
    SetModifiedFlag(FALSE);
}

// --- the store's "SelectedPart" -----------------------------------------

CString CPelkDoc::SelectedPartsNumber(const char* keyword) {
    // This looks at the floating object, so outside a single-object edit the answer is empty.
    CPelkObj* obj = GetSelectedObject();
    if (!obj || obj->GetType() != kPelkTypePart) return CString();
    const CPelkPart* part = static_cast<const CPelkPart*>(obj);
    return part->m_pszPartName == keyword ? part->m_pszPartNumber : CString();
}
