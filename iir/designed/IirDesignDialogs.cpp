/*
 * Runs the parameter dialogs of the designed filters through one base class, which asks the view
 * it owns for the type and the selected record. OnInitDialog copies the record's strings into the
 * controls. OnOK writes them back under the store's lock and marks the coefficients stale, which
 * makes the evaluator design again. The concrete classes at the end only supply resource ids and a
 * view.
 */
#include "iir/designed/IirDesignDialogs.h"

#include <cstring>
#include <vector>

#include "fw/core/crt.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "iir/QuantizeDialogs.h"
#include "res/IirDialogs.h"
#include "schematic/PelkDoc.h"
#include "sim/blocks/BlockView.h"

namespace {

const char* const kOrderWords[8] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};

// The list entry of an order word: "1st" .. "7th" their own, anything else
// (also "8th") the last one.
int OrderEntry(const CString& word) {
    // The loop stops before "8th" because the fallback below already gives entry 7. An empty or
    // unknown word therefore shows as "8th" in the list.
    for (int k = 0; k < 7; ++k)
        if (word == kOrderWords[k]) return k;
    return 7;
}

} // namespace

IMPLEMENT_DYNAMIC(CIirDesignPara, CDialog)

BEGIN_MESSAGE_MAP(CIirDesignPara, CDialog)
ON_BN_CLICKED(IDC_IIR_QUANTIZE, OnQuantizeCoefficients)
END_MESSAGE_MAP()

CIirDesignPara::CIirDesignPara(UINT idd, UINT picture, CWnd* pParent,
                               std::unique_ptr<CIirDesignView> view)
    : CDialog(idd, pParent), m_view(std::move(view)), m_pictureId(picture) {}

CIirDesignPara::~CIirDesignPara() = default;

void CIirDesignPara::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The picture control is bound by the same number that OnInitDialog passes to IirBitmap, so
    // the control id in the dialog and the bitmap id must be equal.
    DDX_Control(pDX, m_pictureId, m_picture);
    DDX_Control(pDX, IDC_IIR_ORDER, m_order);
}

BOOL CIirDesignPara::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_picture and m_order. It must come first,
    // because both are used below.
    CDialog::OnInitDialog();
    const DesignedFilterType& type = m_view->Type();
    const IirDesignParams rec = m_view->GetParams("SelectedPart");
    SetDlgItemText(IDC_IIR_FS, rec.str[2]);
    SetDlgItemText(IDC_IIR_FC1, rec.str[3]);
    if (type.IsBand()) SetDlgItemText(IDC_IIR_FC2, rec.str[4]);
    if (type.HasRipple()) SetDlgItemText(IDC_IIR_RIPPLE, rec.str[5]);
    for (const char* word : kOrderWords)
        m_order.AddString(word);
    // The selection can be set only once the words are in the list, and its index relies on their
    // staying in the order of kOrderWords.
    m_order.SetCurSel(OrderEntry(rec.str[6]));
    if (std::shared_ptr<fw::Surface> picture = IirBitmap(m_pictureId))
        m_picture.SetPicture(picture.get());
    return TRUE;
}

void CIirDesignPara::OnOK() {
    const DesignedFilterType& type = m_view->Type();
    const CString fs = ReadParamText(*this, IDC_IIR_FS);
    // Only fields that the type has are collected, so strings 4 and 5 of a type without them keep
    // their old text.
    std::vector<EditedString> edits = {{2, fs}, {3, ReadParamText(*this, IDC_IIR_FC1)}};
    if (type.IsBand()) edits.push_back({4, ReadParamText(*this, IDC_IIR_FC2)});
    if (type.HasRipple()) edits.push_back({5, ReadParamText(*this, IDC_IIR_RIPPLE)});
    CString order;
    // With nothing selected GetCurSel is negative and an empty order is stored.
    if (m_order.GetCurSel() >= 0) m_order.GetLBText(m_order.GetCurSel(), order);
    edits.push_back({6, order});

    if (CPelkDoc* doc = m_view->StoreDocument()) {
        ParamStore& store = doc->m_params;
        // Held to the end of the block, so the lookup, the new strings and the cleared flag form
        // one change for others that take this lock.
        auto lock = store.Lock();
        const int r =
            store.FindRecord(type.keyword, store.ResolveKey(type.keyword, "SelectedPart", ""));
        // If the record is not found, nothing is stored and the dialog still closes with IDOK.
        if (r >= 0) {
            IirDesignParams& rec = store.Records<IirDesignParams>(type.keyword)[r];
            // A new sampling frequency: the plot spans 0 to half of it again.
            if (!(VAtof(rec.str[2]) == VAtof(fs))) {
                edits.push_back({7, "0"});
                edits.push_back({8, VFormatFixed(VAtof(fs) * 0.5)});
            }
            StoreEditedStrings(*m_view, type.keyword, "SelectedPart", edits);
            // The evaluator notices only a changed rate by itself. Without this, a new cut-off,
            // ripple or order would go on running with the old coefficients.
            rec.bCoeffsValid = 0;
        }
    }
    EndDialog(IDOK);
}

void CIirDesignPara::OnQuantizeCoefficients() {
    RunQuantizeDialog(QuantizeDialog::Iir);
}

// The stem is pasted into both resource ids: BTWLPF gives IDD_BTWLPFPARA and IDB_BTWLPF. Each
// dialog creates its own view, which the base then owns.
#define IMPLEMENT_DESIGNED_PARA(Class, View, stem)                                                 \
    Class::Class(CWnd* pParent)                                                                    \
        : CIirDesignPara(IDD_##stem##PARA, IDB_##stem, pParent, std::make_unique<View>()) {}

// The stems name resources, not part keywords: the Chebyshev ones begin with CHV where the type
// table has CHB. The keyword used for the store comes from the view's Type().
IMPLEMENT_DESIGNED_PARA(CBtwLpfPara, CBtwLpfView, BTWLPF)
IMPLEMENT_DESIGNED_PARA(CBtwHpfPara, CBtwHpfView, BTWHPF)
IMPLEMENT_DESIGNED_PARA(CBtwBpfPara, CBtwBpfView, BTWBPF)
IMPLEMENT_DESIGNED_PARA(CBtwBrfPara, CBtwBrfView, BTWBRF)
IMPLEMENT_DESIGNED_PARA(CChvLpfPara, CChvLpfView, CHVLPF)
IMPLEMENT_DESIGNED_PARA(CChvHpfPara, CChvHpfView, CHVHPF)
IMPLEMENT_DESIGNED_PARA(CChvBpfPara, CChvBpfView, CHVBPF)
IMPLEMENT_DESIGNED_PARA(CChvBrfPara, CChvBrfView, CHVBRF)
IMPLEMENT_DESIGNED_PARA(CIchvLpfPara, CIchvLpfView, ICHVLPF)
IMPLEMENT_DESIGNED_PARA(CIchvHpfPara, CIchvHpfView, ICHVHPF)
IMPLEMENT_DESIGNED_PARA(CIchvBpfPara, CIchvBpfView, ICHVBPF)
IMPLEMENT_DESIGNED_PARA(CIchvBrfPara, CIchvBrfView, ICHVBRF)
