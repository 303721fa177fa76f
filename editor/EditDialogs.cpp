/*
 * Runs the small modal dialogs of the schematic editor and carries their values to and from the
 * drawing objects. The Edit functions copy an object's fields into a dialog, run it, and write
 * back only after OK, so a cancel leaves the object untouched. New objects and pastes take another
 * path: InstallEditingDialogs puts two hooks into the view's environment, and the view receives
 * the entered values through them. The jump dialog instead acts on its view directly and stays
 * open.
 */
#include "editor/EditDialogs.h"

#include "editor/PelkView.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/Edit.h"
#include "res/EditDialogs.h"
#include "res/resource.h"
#include "schematic/PelkObjects.h"

namespace {

// The longest texts that reach a schematic file.
constexpr int kLabelTextMax = 10;
constexpr int kTagTextMax = 10;
constexpr int kCommentTextMax = 63;

} // namespace

// --- comment, label and tag attributes ------------------------------------------------

CCmntAtrb::CCmntAtrb(CWnd* pParent) : CDialog(IDD_CMNTATRB, pParent) {}

void CCmntAtrb::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_CMNT_FONT, m_nSwitch);
    DDX_Text(pDX, IDC_CMNT_TEXT, m_strText);
    // The length check directly follows the exchange of the text it belongs to; the other dialogs
    // here keep the same order.
    DDV_MaxChars(pDX, m_strText, kCommentTextMax);
}

CLblAtrb::CLblAtrb(CWnd* pParent) : CDialog(IDD_LBLATRB, pParent) {}

void CLblAtrb::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_LBL_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, kLabelTextMax);
}

CTagAtrb::CTagAtrb(CWnd* pParent) : CDialog(IDD_TAGATRB, pParent) {}

void CTagAtrb::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TAG_TEXT, m_strText);
    DDV_MaxChars(pDX, m_strText, kTagTextMax);
    DDX_Radio(pDX, IDC_TAG_FRAME0, m_nFrameType);
}

// Returns 1 after OK, even if nothing was changed, and 0 on cancel.
int EditCommentAttributes(CPelkComment& comment) {
    CCmntAtrb dlg(ThePelkViewEnv().m_pSchematicView);
    dlg.m_strText = comment.m_pszText;
    // The check box is the inverse of the style: style 0 shows it checked, any other style
    // unchecked. OK writes back only 0 or 1, so a style of 2 would become 1.
    dlg.m_nSwitch = comment.m_nStyle == 0 ? 1 : 0;
    if (dlg.DoModal() != IDOK) return 0;
    comment.SetText(dlg.m_strText);
    comment.SetStyle(dlg.m_nSwitch ? 0 : 1);
    return 1;
}

int EditLabelAttributes(CPelkLabel& label) {
    CLblAtrb dlg(ThePelkViewEnv().m_pSchematicView);
    dlg.m_strText = label.m_pszText;
    if (dlg.DoModal() != IDOK) return 0;
    label.SetText(dlg.m_strText);
    return 1;
}

int EditTagAttributes(CPelkTag& tag) {
    CTagAtrb dlg(ThePelkViewEnv().m_pSchematicView);
    dlg.m_strText = tag.m_pszText;
    dlg.m_nFrameType = tag.m_nStyle;
    if (dlg.DoModal() != IDOK) return 0;
    tag.SetText(dlg.m_strText);
    // A shape from a file outside 0..3 shows no choice; it stays unless the
    // user picks one.
    if (dlg.m_nFrameType >= 0) tag.SetStyle(dlg.m_nFrameType);
    return 1;
}

// --- jump -----------------------------------------------------------------------------

CJumpDlg::CJumpDlg(CPelkView* pView) : CDialog(IDD_JUMP, pView), m_pView(pView) {}

BOOL CJumpDlg::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    // Four characters fit in each field, so the largest coordinate that can be typed is 9999.
    for (UINT id : {IDC_JUMP_X, IDC_JUMP_Y})
        if (CWnd* edit = GetDlgItem(static_cast<int>(id))) edit->SendMessage(EM_LIMITTEXT, 4);
    // Cleared when the dialog opens and set by each jump, so it tells afterwards whether at least
    // one jump was made.
    m_bJumped = 0;
    return result;
}

void CJumpDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JUMP_X, m_nX);
    DDX_Text(pDX, IDC_JUMP_Y, m_nY);
}

// The base class's OnOK is not called, since it would close the dialog. Input that fails the
// exchange, or a null view, returns early and leaves m_bJumped as it was.
void CJumpDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (!m_pView) return;
    m_pView->JumpTo(CPoint(m_nX, m_nY));
    m_bJumped = 1; // the dialog stays open for the next jump
}

// --- paste type -----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPTType, CDialog)
ON_BN_CLICKED(IDC_PASTE_TAG, OnTag)
ON_BN_CLICKED(IDC_PASTE_LABEL, OnLabel)
ON_BN_CLICKED(IDC_PASTE_COMMENT, OnComment)
END_MESSAGE_MAP()

CPTType::CPTType(CWnd* pParent) : CDialog(IDD_PTTYPE, pParent) {}

BOOL CPTType::OnInitDialog() {
    BOOL result = CDialog::OnInitDialog();
    // Types are 4 for a label, 5 for a tag and 6 for a comment. Normalising before the button is
    // chosen keeps the two in step: a type of 0 becomes 6 and shows the comment button checked.
    if (m_nType != 4 && m_nType != 5) m_nType = 6;
    const UINT id =
        m_nType == 5 ? IDC_PASTE_TAG : (m_nType == 4 ? IDC_PASTE_LABEL : IDC_PASTE_COMMENT);
    CheckRadioButton(IDC_PASTE_TAG, IDC_PASTE_COMMENT, static_cast<int>(id));
    return result;
}

// --- code generator -------------------------------------------------------------------

CCodeGen::CCodeGen(CWnd* pParent) : CDialog(IDD_CODEGEN, pParent) {}

void CCodeGen::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_CODEGEN_C, m_nLanguage);
}

void RunCodeGenDialog() {
    CCodeGen dlg;
    dlg.DoModal();
}

// --- the view's hooks -----------------------------------------------------------------

namespace {

// Fills result only when it returns IDOK; a cancel or a tool without a text dialog returns
// IDCANCEL and leaves it alone.
int RunToolDialog(CPelkView* view, UINT tool, PelkTextDialogResult& result) {
    switch (tool) {
    case ID_TOOL_TAG: {
        // A new tag starts as a rectangle without text.
        CTagAtrb dlg(view);
        dlg.m_nFrameType = 0;
        if (dlg.DoModal() != IDOK) return IDCANCEL;
        result.text = dlg.m_strText;
        // A negative index means no frame button is chosen, and the tag then falls back to shape
        // 0.
        result.style = dlg.m_nFrameType < 0 ? 0 : dlg.m_nFrameType;
        return IDOK;
    }
    case ID_TOOL_LABEL: {
        CLblAtrb dlg(view);
        if (dlg.DoModal() != IDOK) return IDCANCEL;
        result.text = dlg.m_strText;
        result.style = 0;
        return IDOK;
    }
    case ID_TOOL_COMMENT: {
        CCmntAtrb dlg(view);
        // The box starts unchecked. Its raw value is passed on, not inverted as in
        // EditCommentAttributes, because the view does the inversion itself.
        dlg.m_nSwitch = 0;
        if (dlg.DoModal() != IDOK) return IDCANCEL;
        result.text = dlg.m_strText;
        result.style = dlg.m_nSwitch; // the view gives style 1 (comment font) for 0
        return IDOK;
    }
    default:
        return IDCANCEL;
    }
}

// type is both the initial choice and the answer; a cancel leaves the caller's value unchanged.
int RunPasteTypeDialog(CPelkView* view, int& type) {
    CPTType dlg(view);
    dlg.m_nType = type;
    if (dlg.DoModal() != IDOK) return IDCANCEL;
    type = dlg.m_nType;
    return IDOK;
}

} // namespace

// Replaces both hooks in env, so it has to run before the view asks for either dialog.
void InstallEditingDialogs(PelkViewEnv& env) {
    env.textDialog = RunToolDialog;
    env.pasteTypeDialog = RunPasteTypeDialog;
}
