/*
 * Moves parameter text between a part's record and the edit boxes of its dialog, and supplies the
 * strokes of the block sketches. A dialog opens by copying the bound strings into its boxes; OK
 * reads the boxes back, lets Check judge them, gathers the edits and hands them to
 * StoreEditedStrings, which does the writing. Derived dialogs shape this path through Check and
 * AddEdits and leave OnOK alone.
 */
#include "sim/blocks/BlockView.h"

#include "fw/core/cp932.h"
#include "fw/gdi/CDC.h"
#include "schematic/PelkDoc.h"

CString ReadParamText(const CWnd& dialog, int controlId) {
    CString text;
    dialog.GetDlgItemText(controlId, text);
    return CString(Cp932Truncate(text.str(), kParamTextBytes));
}

bool StoreEditedStrings(const CMonitorView& view, const char* keyword, const CString& key,
                        const std::vector<EditedString>& strings) {
    CPelkDoc* doc = view.StoreDocument();
    if (!doc) return false;
    ParamStore& store = doc->m_params;
    // Taken before the key is resolved and held until the return, so the index r still names the
    // same record when its strings are written.
    auto lock = store.Lock();
    const int r = store.FindRecord(keyword, store.ResolveKey(keyword, key, view.ViewTitle()));
    if (r < 0) return false;
    bool changed = false;
    for (const EditedString& e : strings) {
        CString* s = store.String(keyword, r, e.index);
        // Equal text is skipped so that storing the same values leaves the document unmarked; an
        // index that yields no string is passed over too.
        if (!s || *s == e.text) continue;
        *s = e.text;
        changed = true;
    }
    if (changed) MarkParamsOnlyModified(*doc);
    return changed;
}

// --- CBlockPara ---------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBlockPara, CDialog)

CBlockPara::CBlockPara(UINT idd, CWnd* pParent, std::unique_ptr<CMonitorView> view,
                       const char* keyword, std::vector<ParamBinding> bindings)
    : CDialog(idd, pParent), m_view(std::move(view)), m_keyword(keyword),
      m_bindings(std::move(bindings)) {}

CBlockPara::~CBlockPara() = default;

BlockParams CBlockPara::SelectedRecord() const {
    return m_view->GetParams<BlockParams>(m_keyword, "SelectedPart");
}

BOOL CBlockPara::OnInitDialog() {
    CDialog::OnInitDialog();
    const BlockParams rec = SelectedRecord();
    for (const ParamBinding& b : m_bindings)
        SetDlgItemText(b.control, rec.str[b.string]);
    return TRUE;
}

CBlockPara::Verdict CBlockPara::Check(const std::vector<CString>&) {
    return Verdict::Store;
}

void CBlockPara::AddEdits(std::vector<EditedString>&) {}

void CBlockPara::OnOK() {
    std::vector<CString> texts;
    for (const ParamBinding& b : m_bindings)
        texts.push_back(ReadParamText(*this, b.control));
    // texts[i] belongs to m_bindings[i]; the overrides of Check and the loop below both index by
    // that order.
    const Verdict verdict = Check(texts);
    if (verdict == Verdict::StayOpen) return;
    if (verdict == Verdict::Store) {
        std::vector<EditedString> edits;
        for (size_t i = 0; i < m_bindings.size(); ++i)
            edits.push_back({m_bindings[i].string, texts[i]});
        AddEdits(edits);
        StoreEditedStrings(*m_view, m_keyword, "SelectedPart", edits);
    }
    // Store and Close both end with IDOK, so the dialog's result does not tell whether anything
    // was stored.
    EndDialog(IDOK);
}

// --- sketch strokes -----------------------------------------------------------------

namespace sketch {

void Path(CDC* dc, std::initializer_list<CPoint> points) {
    bool first = true;
    for (const CPoint& p : points) {
        if (first)
            dc->MoveTo(p.x, p.y);
        else
            dc->LineTo(p.x, p.y);
        first = false;
    }
}

void Head(CDC* dc, CPoint tip, std::initializer_list<CPoint> ends) {
    for (const CPoint& e : ends) {
        dc->MoveTo(tip.x, tip.y);
        dc->LineTo(e.x, e.y);
    }
}

void Circle(CDC* dc, CPoint centre, int radius) {
    const int x = centre.x, y = centre.y;
    dc->Arc(x - radius, y - radius, x + radius, y + radius, x, y - radius, x, y - radius);
}

void Mark(CDC* dc, int x, int y) {
    dc->Ellipse(x - 5, y - 5, x + 5, y + 5);
}

void Bracket(CDC* dc, int left, int top, int right, int bottom) {
    const int middle = (top + bottom) / 2;
    // Arc runs counterclockwise by default, so the way from the left end to the right one passes
    // through the bottom; with the two points swapped it would draw the upper half.
    dc->Arc(left, top, right, bottom, left, middle, right, middle);
}

} // namespace sketch
