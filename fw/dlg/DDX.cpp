/*
 * Moves values between a dialog's members and its controls, in the direction m_bSaveAndValidate
 * gives. Each DDX function first prepares its control through CDataExchange, which remembers the
 * id, and whether it is an edit, for a later failure. The DDV checks rely on that memory, so each
 * must directly follow the DDX_Text of its own control. A failed parse or check ends in Fail,
 * which throws through DoDataExchange to CDialog::UpdateData. Members exchanged before the failure
 * keep their new values, and the rest are not touched.
 */
#include "fw/dlg/DDX.h"

#include "fw/dlg/Buttons.h"
#include "fw/dlg/DDXValues.h"
#include "fw/dlg/ListBox.h"
#include "fw/dlg/MessageBox.h"

namespace {

// Sets a control's text so that it notices (an edit fires EN_CHANGE).
void SetCtrlText(CWnd* ctl, const CString& text) {
    // CControlWnd answers WM_SETTEXT by calling OnTextChanged and repainting, so the text goes in
    // as a message. Other windows just get their text set.
    if (dynamic_cast<CControlWnd*>(ctl))
        ctl->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    else
        ctl->SetWindowText(text);
}

CString CtrlText(CWnd* ctl) {
    CString s;
    ctl->GetWindowText(s);
    return s;
}

// Exchanges one value through the control's text: load formats it, save
// parses it and fails with the prompt when it does not parse.
template <class T, class Parse, class Format>
void ExchangeText(CDataExchange* pDX, int nIDC, T& value, Parse parse, Format format,
                  const char* prompt) {
    CWnd* ctl = pDX->PrepareEditCtrl(nIDC);
    // An id without a control leaves the value as it is, in both directions.
    if (!ctl) return;
    if (pDX->m_bSaveAndValidate) {
        auto v = parse(CtrlText(ctl).str());
        // FailWith throws, so the line below never reads an empty optional and the member keeps
        // its old value.
        if (!v) pDX->FailWith(prompt);
        value = static_cast<T>(*v);
    } else {
        SetCtrlText(ctl, CString(format(value)));
    }
}

} // namespace

CWnd* CDataExchange::PrepareCtrl(int nIDC) {
    m_idLastControl = nIDC;
    // Cleared here so that a failure on a check box or list is not answered with an edit's text
    // selection.
    m_bEditLastControl = FALSE;
    return m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
}

CWnd* CDataExchange::PrepareEditCtrl(int nIDC) {
    CWnd* ctl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears it.
    m_bEditLastControl = TRUE;
    return ctl;
}

void CDataExchange::Fail() {
    // A failure while loading throws without moving the focus.
    if (m_bSaveAndValidate && m_pDlgWnd) {
        CWnd* ctl = m_pDlgWnd->GetDlgItem(m_idLastControl);
        if (ctl) {
            if (auto* dlg = dynamic_cast<CDialog*>(m_pDlgWnd))
                dlg->GotoDlgCtrl(ctl);
            else
                ctl->SetFocus();
            // The range 0 to -1 selects the whole text, so typing replaces the bad value.
            // GotoDlgCtrl may have done so already, but a plain SetFocus has not.
            if (m_bEditLastControl) ctl->SendMessage(EM_SETSEL, 0, -1);
        }
    }
    throw Failure{};
}

void CDataExchange::FailWith(const std::string& promptUtf8) {
    // The box comes before Fail, because Fail throws and nothing after it would run.
    AfxMessageBox(promptUtf8.c_str(), MB_ICONEXCLAMATION, BoxText::Utf8);
    Fail();
}

// The first exchange replaces the template's control with rControl, and later ones find its window
// and return. SubclassDlgItem carries over text and font but no check state or list items, so this
// call belongs before the value exchange of the same id.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return; // attached already
    auto* dlg = dynamic_cast<CDialog*>(pDX->m_pDlgWnd);
    if (dlg) dlg->SubclassDlgItem(static_cast<UINT>(nIDC), &rControl);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* ctl = pDX->PrepareEditCtrl(nIDC);
    if (!ctl) return;
    if (pDX->m_bSaveAndValidate)
        value = CtrlText(ctl);
    else
        SetCtrlText(ctl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    ExchangeText(
        pDX, nIDC, value, fw::ParseDlgInt, [](int v) { return fw::FormatDlgInt(v); },
        fw::kPromptInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    ExchangeText(
        pDX, nIDC, value, fw::ParseDlgLong, [](long v) { return fw::FormatDlgInt(v); },
        fw::kPromptInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    ExchangeText(pDX, nIDC, value, fw::ParseDlgUInt, fw::FormatDlgUInt, fw::kPromptUInt);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    ExchangeText(pDX, nIDC, value, fw::ParseDlgDouble, fw::FormatDlgDouble, fw::kPromptNumber);
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
    // A number beyond the float range is no float either.
    auto parse = [](const std::string& s) -> std::optional<double> {
        auto v = fw::ParseDlgDouble(s);
        // 1e39 is a valid double but is refused here, before the cast to float that could not
        // represent it.
        if (v && (*v > 3.402823466e38 || *v < -3.402823466e38)) return std::nullopt;
        return v;
    };
    ExchangeText(pDX, nIDC, value, parse, fw::FormatDlgFloat, fw::kPromptNumber);
}

// The value is 0, 1 or 2 for unchecked, checked and indeterminate. Anything else loads as
// unchecked, so 5 is sent as 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* ctl = pDX->PrepareCtrl(nIDC);
    if (!ctl) return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(ctl->SendMessage(BM_GETCHECK));
    else
        ctl->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    CWnd* first = pDX->PrepareCtrl(nIDC);
    auto* dlg = dynamic_cast<CDialog*>(pDX->m_pDlgWnd);
    if (!first || !dlg) return;
    const std::vector<CWnd*>& ctls = dlg->GetControls();
    size_t i = 0;
    // Finds where the group starts. If the control is not in the list, i ends at the size and the
    // loop below does nothing.
    while (i < ctls.size() && ctls[i] != first)
        ++i;
    // Stays -1 when no button of the group is checked.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (size_t k = i; k < ctls.size(); ++k) {
        CWnd* c = ctls[k];
        // The next control with WS_GROUP starts another group. The first is exempt because it
        // normally carries that style itself.
        if (k > i && (c->GetStyle() & WS_GROUP)) break;
        auto* b = dynamic_cast<CButton*>(c);
        // Other controls inside the group take no index: with radio, edit, radio, the second radio
        // has index 1.
        if (!b || !b->IsRadio()) continue;
        if (pDX->m_bSaveAndValidate) {
            if (b->GetCheck() == BST_CHECKED) value = index;
        } else {
            // A value such as -1, which matches no index, unchecks the whole group.
            b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
        }
        ++index;
    }
}

// An index of -1 stands for no selection in both directions.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    CWnd* ctl = pDX->PrepareCtrl(nIDC);
    if (!ctl) return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(ctl->SendMessage(CB_GETCURSEL));
    else
        ctl->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* ctl = pDX->PrepareCtrl(nIDC);
    if (!ctl) return;
    if (pDX->m_bSaveAndValidate) {
        value = CtrlText(ctl);
    } else if (auto* cb = dynamic_cast<CComboBox*>(ctl)) {
        // Without a matching item the selection is cleared, so the previous one does not remain as
        // if it were the value.
        if (cb->SelectString(-1, value) == CB_ERR) cb->SetCurSel(-1);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    CWnd* ctl = pDX->PrepareCtrl(nIDC);
    if (!ctl) return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(ctl->SendMessage(LB_GETCURSEL));
    else
        ctl->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index));
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    // The cast also gives null for a missing control, so one test covers both a wrong id and a
    // wrong class.
    auto* lb = dynamic_cast<CListBox*>(pDX->PrepareCtrl(nIDC));
    if (!lb) return;
    if (pDX->m_bSaveAndValidate) {
        // Emptied first, so a list without a selection saves an empty string and not the old
        // value.
        value.Empty();
        if (lb->GetCurSel() != LB_ERR) lb->GetText(lb->GetCurSel(), value);
    } else if (lb->SelectString(-1, value) == LB_ERR) {
        lb->SetCurSel(-1);
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    // When saving, a text of exactly nChars still passes. When loading, the limit goes to the
    // control prepared last, and only if that was an edit.
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars)
            pDX->FailWith(fw::FormatPrompt(fw::kPromptMaxChars, fw::FormatDlgInt(nChars)));
    } else if (pDX->m_bEditLastControl && pDX->m_pDlgWnd) {
        // Loading sets the edit's limit, so the user cannot type more.
        if (CWnd* ctl = pDX->m_pDlgWnd->GetDlgItem(pDX->m_idLastControl))
            ctl->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
    }
}

namespace {

// Range checks fail only when saving; a value loaded out of range is left
// for the user to correct.
template <class T>
void MinMax(CDataExchange* pDX, T value, T minVal, T maxVal, const char* prompt,
            std::string (*format)(T)) {
    if (!pDX->m_bSaveAndValidate) return;
    // Both limits are allowed values. With 0 to 100, 100 passes and 101 fails with a prompt that
    // names 0 and 100.
    if (value < minVal || value > maxVal)
        pDX->FailWith(fw::FormatPrompt(prompt, format(minVal), format(maxVal)));
}

// These wrappers exist because MinMax takes a pointer to a function of exactly its value type,
// while fw::FormatDlgInt takes a long.
std::string FormatInt(int v) {
    return fw::FormatDlgInt(v);
}
std::string FormatLong(long v) {
    return fw::FormatDlgInt(v);
}
std::string FormatUInt(UINT v) {
    return fw::FormatDlgUInt(v);
}
std::string FormatDouble(double v) {
    return fw::FormatDlgDouble(v);
}
std::string FormatFloat(float v) {
    return fw::FormatDlgFloat(v);
}

} // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    MinMax(pDX, value, minVal, maxVal, fw::kPromptIntRange, FormatInt);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    MinMax(pDX, value, minVal, maxVal, fw::kPromptIntRange, FormatLong);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    MinMax(pDX, value, minVal, maxVal, fw::kPromptIntRange, FormatUInt);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    MinMax(pDX, value, minVal, maxVal, fw::kPromptNumberRange, FormatDouble);
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
    MinMax(pDX, value, minVal, maxVal, fw::kPromptNumberRange, FormatFloat);
}
