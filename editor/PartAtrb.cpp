#include "editor/PartAtrb.h"

#include "editor/PelkView.h"
#include "editor/PelkViewEnv.h"
#include "fw/core/crt.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/Edit.h"
#include "fw/dlg/MessageBox.h"
#include "fw/dlg/RangeControls.h"
#include "library/PartLib.h"
#include "res/resource.h"
#include "schematic/PartDispatch.h"
#include "schematic/PartsNumber.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkPart.h"

namespace {

constexpr int kIdPartsNumber = 1001;
constexpr int kIdBlockSpin = 1002;
constexpr int kIdBlock = 1003;
constexpr int kIdLibPartName = 1004;
constexpr int kIdName = 1006;
constexpr int kIdChangeParameters = 1055;
constexpr int kMaxNameLength = 15;

} // namespace

BEGIN_MESSAGE_MAP(CPartAtrb, CDialog)
ON_BN_CLICKED(kIdChangeParameters, OnChangeParameters)
END_MESSAGE_MAP()

CPartAtrb::CPartAtrb(CWnd* pParent) : CDialog(IDD_PARTATRB, pParent) {}

void CPartAtrb::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The hidden name field only shows the name: reading it back could cut
    // a long name or fail on a field the user cannot see.
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, kIdName, m_strName);
        DDV_MaxChars(pDX, m_strName, kMaxNameLength);
    }
    DDX_Text(pDX, kIdPartsNumber, m_strPartsNumber);
    DDV_MaxChars(pDX, m_strPartsNumber, kMaxPartsNumberLength);
    // A new number must survive the netlist; the number the part came with
    // is left as it is.
    if (pDX->m_bSaveAndValidate && m_strPartsNumber != m_strInitialNumber &&
        !IsValidPartsNumber(m_strPartsNumber))
        pDX->FailWith(InvalidPartsNumberMessage());
}

BOOL CPartAtrb::OnInitDialog() {
    m_strInitialNumber = m_strPartsNumber;
    CDialog::OnInitDialog();
    SetDlgItemText(kIdLibPartName, m_strLibPartName);
    if (m_pLibEntry) m_nHighestBlock = m_pLibEntry->GetBlockCount();
    if (m_nHighestBlock < m_nLowestBlock) m_nHighestBlock = m_nLowestBlock;
    auto* block = dynamic_cast<CEdit*>(GetDlgItem(kIdBlock));
    if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(kIdBlockSpin))) {
        if (block) spin->SetBuddy(block);
        spin->SetRange32(m_nLowestBlock, m_nHighestBlock);
        spin->SetPos(m_nBlock);
    }
    if (block) block->LimitText(2);
    return TRUE;
}

void CPartAtrb::OnOK() {
    CString text;
    GetDlgItemText(kIdBlock, text);
    int block = VAtoi(text);
    if (block < m_nLowestBlock) block = m_nLowestBlock;
    if (block > m_nHighestBlock) block = m_nHighestBlock;
    m_nBlock = block;
    // The analysis that the refresh runs waits for EditPartAttributes: it
    // may run only once the new values stand and the drawing is saved.
    CDialog::OnOK();
}

void CPartAtrb::OnChangeParameters() {
    CString keyword;
    if (m_pDoc) {
        m_pDoc->m_bParamsOnlyModified = 0;
        if (auto* part = dynamic_cast<CPelkPart*>(m_pDoc->GetSelectedObject()))
            keyword = part->m_pszPartName;
    }
    if (RunParameterDialog(keyword) == ParameterDialogResult::NotRegistered) {
        CString text;
        text.Format("The parameter dialog of %s is not available in this version.  ",
                    static_cast<const char*>(keyword));
        ThePelkViewEnv().MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
}

int EditPartAttributes(CPelkPart& part) {
    PelkViewEnv& env = ThePelkViewEnv();
    auto document = [&env]() -> CPelkDoc* {
        return env.m_pSchematicView ? env.m_pSchematicView->GetDocument() : nullptr;
    };
    // The store then reflects the saved schematic.
    if (CPelkDoc* doc = document(); doc && !doc->IsModified() && env.runAnalysis)
        env.runAnalysis(env.m_pSchematicView);

    CPelkDoc* doc = document();
    CPartAtrb dlg(env.m_pSchematicView);
    dlg.m_nBlock = part.m_nBlock + 1;
    dlg.m_pLibEntry = dynamic_cast<const CPartIndex*>(part.m_pLibEntry);
    dlg.m_strPartsNumber = part.m_pszPartNumber;
    dlg.m_strName = part.m_pszPartName;
    if (part.m_pLibEntry) dlg.m_strLibPartName = part.m_pLibEntry->GetName().c_str();
    dlg.m_pDoc = doc;
    if (dlg.DoModal() != IDOK) return 0;

    doc = document();
    const CString keyword = part.m_pszPartName;
    const CString oldNumber = part.m_pszPartNumber;
    const CString newNumber = dlg.m_strPartsNumber;
    const bool renamed = newNumber != oldNumber;
    const bool reblocked = dlg.m_nBlock - 1 != part.m_nBlock;
    {
        std::unique_lock<std::recursive_mutex> lock;
        if (doc) lock = doc->m_params.Lock();
        if (renamed && doc && doc->IsPartsNumberUsed(newNumber)) {
            lock = {};
            env.MessageBox("This Parts Number is already in use.   \r\n"
                           "Change the Parts Number of this component.  ",
                           MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
        // Only the record bound to this part follows it: the one of its own
        // type holding its number.  A part without a number holds none, and
        // a part that gives up its number leaves its record to be freed when
        // the store is next filled from the schematic.
        if (renamed && doc && !oldNumber.IsEmpty() && !newNumber.IsEmpty())
            doc->m_params.RenamePart(keyword, oldNumber, newNumber);
    }
    part.m_nBlock = dlg.m_nBlock - 1;
    part.m_pszPartNumber = newNumber;
    part.m_pszPartName = dlg.m_strName;

    // The refresh analyses the saved schematic.  It runs only while the
    // drawing is saved: a new number or block is itself a drawing change
    // that the saved netlist does not hold yet.
    if (doc && !renamed && !reblocked && (!doc->IsModified() || doc->m_bParamsOnlyModified)) {
        doc->m_bParamsOnlyModified = 1;
        if (env.m_pSchematicView) env.m_pSchematicView->SendMessage(WM_COMMAND, ID_VIEW_REFRESH);
    }
    // Without a new number or block the drawing is as it was: what changed
    // (if anything) are parameters, which the parameter dialogs have marked.
    return renamed || reblocked ? 1 : kAttributesParamsOnly;
}
