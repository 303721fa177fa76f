/*
 * Guards and marks edits of a part's parameters: a caller first checks that a record exists, then
 * reports the change once it is stored. Neither step writes the record itself.
 */
#include "signals/plot/PartRecord.h"

#include "sim/monitor/MonitorView.h"

#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"

const char* const kNoPartsNumberPrompt =
    "This component has no Parts Number, so its parameters can not be kept.  \r\nGive it a "
    "Parts Number and SAVE the schematic first.  ";

CString NoFreeRecordPrompt(const CString& partsNo) {
    return "The parameters of " + partsNo +
           " can not be kept.  \r\nThe maximum use of same component is TEN.  ";
}

bool HasRecordOrSaySo(CPelkDoc& doc, const char* keyword, const CString& partsNo) {
    // An empty number is turned away before the lookup, so it gets its own message instead of the
    // one about a full table.
    if (partsNo.IsEmpty()) {
        AfxMessageBox(kNoPartsNumberPrompt, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (doc.m_params.FindRecord(keyword, partsNo) >= 0) return true;
    AfxMessageBox(NoFreeRecordPrompt(partsNo), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void MarkParametersChanged(CPelkDoc& doc, bool paramsOnly) {
    if (paramsOnly)
        MarkParamsOnlyModified(doc);
    else
        doc.SetModifiedFlag(TRUE);
}
