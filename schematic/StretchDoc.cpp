// The Drag-tool selection on the document's own lists.
#include "schematic/PelkDoc.h"
#include "schematic/Stretch.h"

// The target points at the document's own members, so the selection, its count and its rectangle
// are filled in place. Working copies are made only once something has been taken, and the edit
// state is set last, after every step that can fail.
int StretchSelectInRect(CPelkDoc& doc, const CRect& area) {
    doc.m_nSelCount = 0;
    if (doc.m_nEditState != 0) return 0;
    StretchTarget t;
    for (int i = 0; i <= doc.GetUndoCount(); ++i)
        if (PelkObjList* l = doc.GetLevelList(i)) t.levels.push_back(l);
    t.baseLevel = doc.GetUndoHead();
    t.editLayer = doc.m_nEditLayer;
    t.selection = &doc.m_selection;
    t.junctionPool = &doc.m_junctionPool;
    t.pinObjects = &doc.m_pinObjects;
    t.selCount = &doc.m_nSelCount;
    t.rcSelection = &doc.m_rcSelection;
    const int n = StretchTakeInRect(t, area);
    if (n < 0) return -1;
    if (n > 0 && !doc.MakeWorkingCopies()) return -1;
    if (n == 0) {
        doc.m_nEditState = 0;
        return 0;
    }
    if (n == 1) {
        doc.m_nEditState = kEditSingle;
        doc.m_ptRef = doc.m_selection.front()->GetRefPoint();
    } else {
        doc.m_nEditState = kEditMulti;
        // Rounds the corner up to the 10-unit grid: for coordinates from 0 up, 23 gives 32 / 10 *
        // 10 = 30, while 20 stays 20.
        doc.m_ptRef =
            CPoint((doc.m_rcSelection.left + 9) / 10 * 10, (doc.m_rcSelection.top + 9) / 10 * 10);
    }
    doc.m_nEditState |= kEditTaken | kEditDragTool;
    return n;
}

int StretchSelectAtPoint(CPelkDoc& doc, CPoint p) {
    return StretchSelectInRect(doc, CRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2));
}
