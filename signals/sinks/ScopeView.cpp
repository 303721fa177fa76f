#include "signals/sinks/ScopeView.h"

#include "fw/dlg/MessageBox.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"
#include "signals/plot/PartRecord.h"
#include "signals/sources/SourceDialogs.h"

namespace {

// The edit boxes and the SCOPE arrays they show (array 0 holds the parts
// numbers).
struct ScopeBinding {
    int control;
    int array;
};
constexpr ScopeBinding kBindings[] = {
    {1063, 5},  // vertical axis, Range (1)
    {1064, 9},  // vertical axis, Offset (1)
    {1067, 6},  // vertical axis, Range (2)
    {1068, 10}, // vertical axis, Offset (2)
    {1065, 3},  // horizontal axis, Range (1)
    {1066, 7},  // horizontal axis, Offset (1)
    {1069, 4},  // horizontal axis, Range (2)
    {1070, 8},  // horizontal axis, Offset (2)
};
} // namespace

// --- CScopeView ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CScopeView, CPrintableMonitorView)

BEGIN_MESSAGE_MAP(CScopeView, CPrintableMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

void CScopeView::OnDraw(CDC*) {}

void CScopeView::OnScaleChange() {
    CScopePara dlg;
    if (dlg.DoModal() == IDOK)
        if (CPelkDoc* doc = GetDocument()) MarkParametersChanged(*doc);
    Invalidate(TRUE);
}

// --- CScopePara ---------------------------------------------------------------------

CScopePara::CScopePara(CWnd* pParent) : CDialog(IDD_SCOPEPARA, pParent) {}

BOOL CScopePara::OnInitDialog() {
    CDialog::OnInitDialog();
    CPelkDoc* doc = SimDocument();
    if (!doc) return TRUE;
    m_target = Target::FreeSlots;
    if (CPelkObj* obj = doc->GetSelectedObject(); obj && obj->GetType() == kPelkTypePart) {
        const auto* part = static_cast<const CPelkPart*>(obj);
        if (part->m_pszPartName == CScopeView::kKeyword) {
            m_partsNo = part->m_pszPartNumber;
            m_target = Target::Slot;
        }
    }
    ParamStore& store = doc->m_params;
    if (m_target == Target::Slot) {
        // A part without a slot claims the first free one, as the record
        // accessors do; a part without a number (or without a free slot)
        // has none, and the dialog ends.
        {
            auto lock = store.Lock();
            const int e = store.FindArrayEntry(CScopeView::kKeyword, m_partsNo);
            if (!m_partsNo.IsEmpty() && e >= 0)
                *store.String(CScopeView::kKeyword, e, 0) = m_partsNo;
        }
        if (!sigsrc::KeepOpenFor(*this, doc, CScopeView::kKeyword, m_partsNo)) return TRUE;
    }
    auto lock = store.Lock();
    auto show = [&](int e) {
        for (const ScopeBinding& b : kBindings)
            SetDlgItemText(b.control, *store.String(CScopeView::kKeyword, e, b.array));
    };
    if (m_target == Target::Slot) {
        show(store.FindRecord(CScopeView::kKeyword, m_partsNo));
        return TRUE;
    }
    // With no SCOPE part selected the free slots' values (the last one's
    // when they differ).
    for (int e = 0; e < kRecordsPerTable; ++e)
        if (store.String(CScopeView::kKeyword, e, 0)->IsEmpty()) show(e);
    return TRUE;
}

void CScopePara::OnOK() {
    CPelkDoc* doc = SimDocument();
    if (!doc) return EndDialog(IDCANCEL);
    CString texts[std::size(kBindings)];
    for (size_t i = 0; i < std::size(kBindings); ++i)
        texts[i] = sigsrc::DialogText(*this, kBindings[i].control);
    ParamStore& store = doc->m_params;
    auto lock = store.Lock();
    // Writes the eight values into entry e; true when one changed.
    auto store8 = [&](int e) {
        bool changed = false;
        for (size_t i = 0; i < std::size(kBindings); ++i) {
            CString& value = *store.String(CScopeView::kKeyword, e, kBindings[i].array);
            changed = changed || value != texts[i];
            value = texts[i];
        }
        return changed;
    };
    if (m_target == Target::Slot) {
        const int e = store.FindRecord(CScopeView::kKeyword, m_partsNo);
        if (e >= 0 && store8(e)) MarkParametersChanged(*doc);
    } else {
        for (int e = 0; e < kRecordsPerTable; ++e)
            if (store.String(CScopeView::kKeyword, e, 0)->IsEmpty()) store8(e);
    }
    EndDialog(IDOK);
}
