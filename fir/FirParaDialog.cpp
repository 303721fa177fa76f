/*
 * Moves strings between the selected part's record and the edit boxes of a parameter dialog. On
 * opening, SelectedRecordStrings copies the record's strings under the store lock and the dialog
 * fills its boxes from that copy. On OK the range checks run first, then StoreSelectedStrings
 * looks the record up again and writes the texts, so no record index outlives a lock.
 * ForFilterRecordKind maps a type's keyword to its C++ record type for the steps that need one.
 */
#include "fir/FirParaDialog.h"

#include <type_traits>

#include "fw/core/crt.h"
#include "fw/dlg/Buttons.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "res/FirDialogs.h"
#include "schematic/PelkDoc.h"
#include "sim/monitor/MonitorView.h"

namespace {

// Calls f with a null pointer of the record kind of the keyword's type, or
// of void for a type without coefficients (and an unknown keyword).
template <class F> auto ForFilterRecordKind(const char* keyword, F&& f) {
    // The null pointer only carries the record type to a generic lambda and is not dereferenced.
    // The return type is deduced, so f must return the same type for every kind.
    const PartType* type = FindPartType(keyword);
    switch (type ? type->kind : RecordKind::Block) {
    case RecordKind::FirDesign:
        return f(static_cast<FirDesignParams*>(nullptr));
    case RecordKind::FirEq:
        return f(static_cast<FirEqParams*>(nullptr));
    case RecordKind::CoeffFile:
        return f(static_cast<CoeffFileParams*>(nullptr));
    case RecordKind::IirDesign:
        return f(static_cast<IirDesignParams*>(nullptr));
    case RecordKind::IirEq:
        return f(static_cast<IirEqParams*>(nullptr));
    case RecordKind::Biquad:
        return f(static_cast<BiquadParams*>(nullptr));
    default:
        return f(static_cast<void*>(nullptr));
    }
}

// The coefficients-valid (for FIRFIL: loaded) flag of record r, or null for
// a kind without one.
int* CoefficientsValid(ParamStore& store, const char* keyword, int r) {
    // The explicit int* makes the nullptr branch agree with the others. For void, or a record
    // without bCoeffsValid, the requires test is false and the result is null.
    return ForFilterRecordKind(keyword, [&]<class R>(R*) -> int* {
        if constexpr (requires(R* x) { x->bCoeffsValid; })
            return &store.Records<R>(keyword)[r].bCoeffsValid;
        else
            return nullptr;
    });
}

} // namespace

// The callers in this file already hold the store lock, so Lock() must allow a second entry by the
// same thread. The lock taken here ends on return, and the caller's own lock is what keeps the
// index valid.
int ClaimRecordOf(ParamStore& store, const char* keyword, const CString& key) {
    auto lock = store.Lock();
    const CString partsNo = store.ResolveKey(keyword, key, CString());
    if (partsNo.IsEmpty()) return -1;
    return ForFilterRecordKind(keyword, [&]<class R>(R*) {
        // Reading the record claims a free one for a new parts number.
        if constexpr (!std::is_void_v<R>) (void)store.GetParams<R>(keyword, partsNo);
        return store.FindRecord(keyword, partsNo);
    });
}

// Copies the strings, so Get needs no lock later. With no document, an unknown keyword or no
// selected part the list stays empty, and Get then answers with an empty string for each index.
SelectedRecordStrings::SelectedRecordStrings(const char* keyword) {
    CPelkDoc* doc = SimDocument();
    const PartType* type = FindPartType(keyword);
    if (!doc || !type) return;
    ParamStore& store = doc->m_params;
    auto lock = store.Lock();
    const int r = ClaimRecordOf(store, keyword, "SelectedPart");
    if (r < 0) return;
    for (int i = 0; i < type->stringCount; ++i)
        m_str.push_back(*store.String(keyword, r, i));
}

CString SelectedRecordStrings::Get(int i) const {
    return i >= 0 && i < static_cast<int>(m_str.size()) ? m_str[i] : CString();
}

bool StoreSelectedStrings(const char* keyword, const std::vector<EditedString>& edits,
                          ClearCoefficients clear, const PlotReset* reset) {
    CPelkDoc* doc = SimDocument();
    if (!doc) return false;
    ParamStore& store = doc->m_params;
    auto lock = store.Lock();
    const int r = ClaimRecordOf(store, keyword, "SelectedPart");
    if (r < 0) return false;
    bool changed = false;
    // Writes only a text that differs, so pressing OK without an edit does not mark the document
    // modified. An index the record lacks is skipped.
    auto set = [&](int i, const CString& text) {
        CString* s = store.String(keyword, r, i);
        if (!s || *s == text) return;
        *s = text;
        changed = true;
    };
    // This must precede the edits, which may overwrite the stored frequency it compares with. With
    // "8000" stored and "10000" typed, the start becomes "0" and the end "5000.000000"; "8000.0"
    // is numerically equal and resets nothing. An edit of a scale string comes later and wins.
    if (reset) {
        const CString* stored = store.String(keyword, r, reset->fsString);
        const double fs = VAtof(reset->fsText);
        if (stored && fs != VAtof(*stored)) {
            set(reset->scale.start, "0");
            set(reset->scale.end, VFormatFixed(fs * 0.5));
        }
    }
    for (const EditedString& e : edits)
        set(e.index, e.text);
    // The flag is cleared even when no string changed, and that alone does not count as a
    // modification.
    if (clear == ClearCoefficients::Yes)
        if (int* flag = CoefficientsValid(store, keyword, r)) *flag = 0;
    if (changed) MarkParamsOnlyModified(*doc);
    return changed;
}

// If the control is missing or is not a CStatic, the dialog simply shows no picture.
void ShowFirPicture(CDialog& dialog, UINT bitmapId) {
    if (auto* picture = dynamic_cast<CStatic*>(dialog.GetDlgItem(IDC_FIR_PICTURE)))
        picture->SetPicture(FirBitmap(bitmapId).get());
}

// --- CFirParaDialog ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFirParaDialog, CDialog)

BEGIN_MESSAGE_MAP(CFirParaDialog, CDialog)
ON_BN_CLICKED(1113, OnQuantizeCoefficients)
ON_BN_CLICKED(1118, OnQuantizeCoefficients)
END_MESSAGE_MAP()

CFirParaDialog::CFirParaDialog(FirParaLayout layout, CWnd* pParent)
    : CDialog(layout.idd, pParent), m_layout(std::move(layout)),
      m_values(m_layout.ranges.size(), 0.0), m_integers(m_layout.ranges.size(), 0) {}

// Both value lists have one slot per range under the same index, and r.integer picks which is
// used. The values serve the range check alone; OnOK stores the texts of the boxes.
void CFirParaDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < m_layout.ranges.size(); ++i) {
        const ParaRange& r = m_layout.ranges[i];
        if (r.integer) {
            DDX_Text(pDX, r.control, m_integers[i]);
            DDV_MinMaxInt(pDX, m_integers[i], static_cast<int>(r.min), static_cast<int>(r.max));
        } else {
            DDX_Text(pDX, r.control, m_values[i]);
            DDV_MinMaxDouble(pDX, m_values[i], r.min, r.max);
        }
    }
}

BOOL CFirParaDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_layout.bitmap) ShowFirPicture(*this, m_layout.bitmap);
    // The boxes are filled after the base class call, so the record's strings replace whatever the
    // data exchange put there.
    const SelectedRecordStrings selected(m_layout.keyword);
    for (const ParaEdit& e : m_layout.edits)
        SetDlgItemText(e.control, selected.Get(e.string));
    return TRUE;
}

CString CFirParaDialog::Text(int control) const {
    return ReadParamText(*this, control);
}

void CFirParaDialog::OnOK() {
    // A failed range check leaves the dialog open with nothing stored.
    if (!UpdateData(TRUE)) return;
    std::vector<EditedString> edits;
    for (const ParaEdit& e : m_layout.edits)
        edits.push_back({e.string, Text(e.control)});
    const PlotReset reset{Text(m_layout.fsControl), m_layout.fsString, m_layout.scale};
    StoreSelectedStrings(m_layout.keyword, edits, ClearCoefficients::Yes, &reset);
    EndDialog(IDOK);
}

// The pointer is called without a null test, so a layout must supply it.
void CFirParaDialog::OnQuantizeCoefficients() {
    m_layout.quantize();
}
