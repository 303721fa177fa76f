// CDialog: a window built from a dialog template, modal (DoModal runs a
// nested loop on the one message queue until EndDialog) or modeless
// (Create).  The dialog manager's keyboard works in both: Tab and Shift+Tab
// over the WS_TABSTOP controls, the arrow keys within a group, Enter presses
// the default button, Esc is Cancel.
//
// Controls are created from the template as fw's control classes, with the
// template's styles as given (a control without WS_VISIBLE is hidden).
// DDX_Control (or SubclassDlgItem) puts a member control object in the place
// of the one created from the template.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "fw/dlg/Control.h"
#include "fw/dlg/DialogNav.h"
#include "fw/dlg/DlgTemplate.h"
#include "fw/gdi/GdiObjects.h"
#include "fw/wnd/Wnd.h"

class CDataExchange;

constexpr WORD DC_HASDEFID = 0x534B;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
  public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modal: returns the code given to EndDialog (IDOK, IDCANCEL, ...), -1
    // when the template is missing or the window cannot be made.  A dialog
    // whose loop ends without EndDialog (the program quits, a script ran
    // out) returns IDCANCEL.
    virtual int DoModal();
    // Modeless: creates the window (shown when the template has WS_VISIBLE).
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // A template given directly instead of by id (the common dialogs).
    void SetTemplate(const DlgTemplate* t) { m_pTemplate = t; }

    // Called once the controls exist, before the dialog shows.  The default
    // moves the member data into the controls (UpdateData(FALSE)) and returns
    // TRUE: the first tab stop gets the focus.
    virtual BOOL OnInitDialog();
    virtual void OnOK();     // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel(); // EndDialog(IDCANCEL)
    // Ends the dialog with the code; inside OnInitDialog the dialog ends
    // without ever showing.  A modeless dialog is hidden.
    void EndDialog(int nResult);
    bool IsEnded() const { return m_bEnded; }

    virtual void DoDataExchange(CDataExchange* pDX);
    // FALSE when a value failed its check: the prompt was shown, the field
    // has the focus and the dialog stays open.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Focus among the controls.
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    // The default button: GetDefID gives MAKELONG(id, DC_HASDEFID).
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    // The button Enter presses now: the focused push button, else the
    // default id.
    UINT GetEffectiveDefID() const;

    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;

    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(LPRECT lpRect) const;
    fw::DialogBaseUnits GetBaseUnits() const { return m_baseUnits; }
    CFont* GetDialogFont() { return &m_font; }

    // Puts ctl in the place of the control with the id (same window class);
    // the control made from the template is destroyed.  FALSE when there is
    // no such control.
    BOOL SubclassDlgItem(UINT nID, CWnd* ctl);

    // The controls in tab order (template order).
    const std::vector<CWnd*>& GetControls() const { return m_controls; }
    // Adds a control made at run time to the end of the tab order.
    void AddControl(CWnd* ctl) { m_controls.push_back(ctl); }

    // Called with every modal dialog once it shows, before its loop runs;
    // tests and the script driver act on the dialog from here.
    static void SetModalHook(std::function<void(CDialog&)> hook);
    // The modal dialogs now running, innermost last.
    static const std::vector<CDialog*>& ModalDialogs();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A control that had the focus was disabled: the focus goes to OK (or
    // the next tab stop).
    void OnControlDisabled(CWnd* ctl);

  protected:
    UINT m_nIDHelp = 0; // the template id
    CWnd* m_pParentWnd = nullptr;
    const DlgTemplate* m_pTemplate = nullptr;

  private:
    const DlgTemplate* ResolveTemplate() const;
    bool CreateFromTemplate(const DlgTemplate& t, CWnd* owner);
    void DestroyDialogWindow();
    void FocusFirstControl();
    void Paint(CDC& dc);
    int IndexOf(const CWnd* ctl) const;
    std::vector<fw::NavItem> NavItems() const;
    bool HandleDialogKey(MSG* pMsg);
    // The control whose text has the mnemonic: a button is pressed, a label
    // hands the focus to the control after it.  False when none has it.
    bool ChooseMnemonic(char ch);

    std::vector<CWnd*> m_controls;              // tab order
    std::vector<std::unique_ptr<CWnd>> m_owned; // made from the template
    fw::DialogBaseUnits m_baseUnits{6, 13};
    CFont m_font;
    UINT m_defId = IDOK;
    bool m_bEnded = false;
    bool m_bModal = false;
    int m_nModalResult = -1;
    friend class CDataExchange;
};

// Makes the control for a template item: fw's class for the kind, or for
// DlgCtl::Custom the class registered under the item's class name.
using DialogControlFactory = std::function<CWnd*(const DlgItemTemplate& item)>;
namespace fw {
void RegisterDialogControlClass(const std::string& className, DialogControlFactory factory);
// A fresh control object of the item's kind (not yet created as a window).
std::unique_ptr<CWnd> MakeDialogControl(const DlgItemTemplate& item);
// Creates the window of a control object for a template item.
BOOL CreateDialogControl(CWnd* ctl, const DlgItemTemplate& item, const CRect& rect, CDialog* dlg);
} // namespace fw
