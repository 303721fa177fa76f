/*
 * Two dialogs differ only in template, keyword and path array; their common base does the work.
 * Opening one looks up the path for the selected part and displays it, and the change button
 * replaces it through a file dialog. Both steps find the entry afresh in the document's parameter
 * store instead of keeping a pointer to it.
 */
#include "signals/image/ImageParaDialogs.h"

#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/FileDialog.h"
#include "res/SignalImageDialogs.h"
#include "schematic/PelkDoc.h"
#include "signals/image/ImageChain.h"
#include "signals/image/ImageViews.h"
#include "sim/monitor/MonitorView.h"

IMPLEMENT_DYNAMIC(CImageFilePara, CDialog)

BEGIN_MESSAGE_MAP(CImageFilePara, CDialog)
ON_BN_CLICKED(IDC_IMAGE_CHANGE, OnChange)
END_MESSAGE_MAP()

CImageFilePara::CImageFilePara(UINT idd, CWnd* pParent, const char* keyword, int pathArray)
    : CDialog(idd, pParent), m_keyword(keyword), m_pathArray(pathArray) {}

BOOL CImageFilePara::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CPelkDoc* doc = SimDocument()) {
        ParamStore& store = doc->m_params;
        auto lock = store.Lock();
        const int r = store.FindArrayEntry(m_keyword, SelectedImagePart(doc));
        if (const CString* path = store.String(m_keyword, r, m_pathArray))
            SetDlgItemText(IDC_IMAGE_PATH, *path);
    }
    return TRUE;
}

void CImageFilePara::OnChange() {
    CFileDialog dlg(TRUE, "bmp", "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dlg.DoModal() != IDOK) return;
    const CString chosen = dlg.GetPathName();
    CPelkDoc* doc = SimDocument();
    if (!doc) return;
    bool changed = false;
    {
        // The path pointer leads into the store, so the lookup, comparison and assignment share
        // one lock, which is released before the dialog text and the document flags are touched.
        ParamStore& store = doc->m_params;
        auto lock = store.Lock();
        const int r = store.FindArrayEntry(m_keyword, SelectedImagePart(doc));
        CString* path = store.String(m_keyword, r, m_pathArray);
        if (!path) return;
        // Compared before the assignment, so picking the same file again does not mark the
        // document modified.
        changed = *path != chosen;
        *path = chosen;
    }
    SetDlgItemText(IDC_IMAGE_PATH, chosen);
    // The schematic file keeps the path: closing asks to save, and the
    // analysis still runs without a save.
    if (changed) {
        // This test must precede SetModifiedFlag, after which a clean document could no longer be
        // told from one with unsaved drawing changes.
        if (!doc->IsModified() || doc->m_bParamsOnlyModified) doc->m_bParamsOnlyModified = 1;
        doc->SetModifiedFlag(TRUE);
    }
}

IMPLEMENT_DYNAMIC(CBmpInPara, CImageFilePara)

CBmpInPara::CBmpInPara(CWnd* pParent)
    : CImageFilePara(IDD_BMPINPARA, pParent, "BMPIN", kBmpInPathArray) {}

IMPLEMENT_DYNAMIC(CBmpOutPara, CImageFilePara)

CBmpOutPara::CBmpOutPara(CWnd* pParent)
    : CImageFilePara(IDD_BMPOUTPARA, pParent, "BMPOUT", kBmpOutPathArray) {}
