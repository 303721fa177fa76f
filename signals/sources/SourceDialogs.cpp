/*
 * Gives the source dialogs their shared steps: reading bounded text, ending when no record exists,
 * and choosing an input file.
 */
#include "signals/sources/SourceDialogs.h"

#include "fw/core/cp932.h"
#include "fw/dlg/FileDialog.h"

namespace sigsrc {

CString DialogText(const CWnd& dlg, int controlId) {
    CString text;
    dlg.GetDlgItemText(controlId, text);
    return CString(Cp932Truncate(text.str(), kParamTextBytes).c_str());
}

bool KeepOpenFor(CDialog& dlg, CPelkDoc* doc, const char* keyword, const CString& partsNo) {
    // A null document skips the record check, so the dialog then ends without that check's
    // message.
    if (doc && HasRecordOrSaySo(*doc, keyword, partsNo)) return true;
    dlg.EndDialog(IDCANCEL);
    return false;
}

bool ChooseInputFile(CWnd& owner, const char* filter, CString& path, CString& name) {
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, &owner);
    // Cancel leaves path and name unchanged.
    if (dlg.DoModal() != IDOK) return false;
    path = dlg.GetPathName();
    name = dlg.GetFileName();
    return true;
}

} // namespace sigsrc
