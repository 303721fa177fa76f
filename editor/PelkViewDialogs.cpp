// CPelkView: the find and jump dialogs, the free sheet size and the layer
// dialog.
#include "editor/PelkView.h"

#include "editor/EditDialogs.h"
#include "editor/FindDlg.h"
#include "editor/SheetDialogs.h"
#include "schematic/PelkDoc.h"

// Ends the tool first, so a pending edit is committed before the modal dialog runs. The outcome is
// read from m_bFound, not from DoModal's result.
void CPelkView::OnEditFind() {
    EndTool();
    CFind dlg(this);
    dlg.DoModal();
    if (dlg.m_bFound) MovePointerToCursor();
}

void CPelkView::OnEditJump() {
    EndTool();
    CJumpDlg dlg(this);
    dlg.DoModal();
    if (dlg.m_bJumped) MovePointerToCursor();
}

// The dialog starts from the current sheet size, and the result is stored under size code 255, the
// code used here for a free size.
void CPelkView::OnSheetSizeFree() {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CSetFreeSize dlg(this);
    dlg.m_nWidth = doc->m_sizeSheet.cx;
    dlg.m_nHeight = doc->m_sizeSheet.cy;
    if (dlg.DoModal() != IDOK) return;
    CSize size(dlg.m_nWidth, dlg.m_nHeight);
    // Another free size is a change too, not only another code.
    if (doc->m_nSheetSize == 255 && doc->m_sizeSheet == size) return;
    doc->SetSheetSize(255, &size);
    // Must follow SetSheetSize, because it saves the values the document holds by now.
    CPelkDoc::SaveSheetSizeSetting(doc->m_nSheetSize, &doc->m_sizeSheet);
    doc->SetModifiedFlag();
    doc->UpdateAllViews(nullptr);
}

void CPelkView::OnSettingsLayer() {
    CPelkDoc* doc = GetDocument();
    // While the dialog window exists this does nothing, so choices not yet applied are not
    // overwritten from the document.
    if (!doc || !m_pLayerDialog || m_pLayerDialog->m_hWnd) return;
    m_pLayerDialog->m_nEditLayer = doc->m_nEditLayer;
    m_pLayerDialog->m_nVisibleMask = doc->m_wVisibleLayers;
    m_pLayerDialog->m_bHighlight = doc->m_bHighlightEditLayer;
    m_pLayerDialog->CreateModeless();
}

// Codes 1 and 2 close the window; any other code leaves it open and first finishes a pending edit,
// while the old layer settings still apply. Both paths then copy the settings, which outlive the
// window because they are members of the dialog object.
LRESULT CPelkView::OnLayerDialogMessage(WPARAM wParam, LPARAM) {
    CPelkDoc* doc = GetDocument();
    if (!m_pLayerDialog) return 0;
    if (wParam == 1 || wParam == 2) {
        if (m_pLayerDialog->m_hWnd) m_pLayerDialog->DestroyWindow();
    } else if (doc && doc->m_nEditState && m_hWnd) {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        FinishPendingEdit(dc, doc);
    }
    if (!doc) return 0;
    doc->m_nEditLayer = m_pLayerDialog->m_nEditLayer;
    doc->m_wVisibleLayers = static_cast<WORD>(m_pLayerDialog->m_nVisibleMask);
    doc->m_bHighlightEditLayer = m_pLayerDialog->m_bHighlight;
    WriteOption("HighLightEditLayer", doc->m_bHighlightEditLayer ? 1 : 0);
    doc->UpdateAllViews(nullptr);
    return 0;
}

void CPelkView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // Only the window goes; OnSettingsLayer can create it again from the document's values.
    if (!bActivate && m_pLayerDialog && m_pLayerDialog->m_hWnd) m_pLayerDialog->DestroyWindow();
}
