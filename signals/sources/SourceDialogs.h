// What the parameter dialogs of the sources share.
//
// A dialog finds its record through "SelectedPart" when it starts; a part
// without a record (no parts number, or all ten taken) is told so and the
// dialog ends before it shows.  What the user changes is written at once,
// under the store lock and only into the strings the dialog edits (a
// real-time run reading the record meanwhile sees the old or the new value,
// never a mix), and a change marks the document modified as a parameter
// change, so closing the schematic asks to save it.
#pragma once

#include <vector>

#include "fw/dlg/Dialog.h"
#include "schematic/PelkDoc.h"
#include "signals/plot/PartRecord.h"

namespace sigsrc {

// The longest parameter text a dialog stores, in bytes (a slot of the
// schematic file holds 29 and its terminator).
constexpr int kParamTextBytes = 29;

// The text of an edit box, cut to kParamTextBytes bytes without splitting a
// double-byte character.
CString DialogText(const CWnd& dlg, int controlId);

// Whether a dialog for partsNo goes on: true when a record of the
// keyword's table holds it; otherwise the box that says why is shown and the
// dialog ended (before it shows, when called from OnInitDialog).
bool KeepOpenFor(CDialog& dlg, CPelkDoc* doc, const char* keyword, const CString& partsNo);

// The record of the selected part when the dialog starts, claimed as the
// accessors claim one for a new number; false when the dialog ended (see
// KeepOpenFor).
template <class R>
bool OpenSelectedRecord(CDialog& dlg, CPelkDoc* doc, const char* keyword, R& rec,
                        CString& partsNo) {
    if (doc) {
        partsNo = doc->m_params.ResolveKey(keyword, "SelectedPart", CString());
        rec = doc->m_params.GetParams<R>(keyword, partsNo);
    }
    return KeepOpenFor(dlg, doc, keyword, partsNo);
}

// An open-file dialog owned by `owner` (hide read-only, the file must
// exist); false on Cancel.
bool ChooseInputFile(CWnd& owner, const char* filter, CString& path, CString& name);

// Changes strings of the part's record (and its manual-scale flag, where
// the kind has one) under the store lock; marks the document when something
// changed.  Returns whether it did.
struct StoredString {
    int index;
    CString text;
};
template <class R>
bool StoreStrings(CPelkDoc& doc, const char* keyword, const CString& partsNo,
                  const std::vector<StoredString>& strings, int scaleFlag = -1) {
    bool changed = false;
    {
        auto lock = doc.m_params.Lock();
        R rec = doc.m_params.GetParams<R>(keyword, partsNo);
        if (rec.str[0].IsEmpty()) return false;
        for (const StoredString& s : strings) {
            changed = changed || rec.str[s.index] != s.text;
            rec.str[s.index] = s.text;
        }
        if constexpr (requires(R r) { r.bScaleSet; }) {
            if (scaleFlag >= 0) {
                changed = changed || rec.bScaleSet != scaleFlag;
                rec.bScaleSet = scaleFlag;
            }
        }
        doc.m_params.SetParams<R>(keyword, rec, partsNo);
    }
    if (changed) MarkParametersChanged(doc);
    return changed;
}

} // namespace sigsrc
