// The schematic editor's small editing dialogs: the attribute dialogs of
// comments (CCmntAtrb), labels (CLblAtrb) and tags (CTagAtrb), the jump
// dialog (CJumpDlg), the choice of what a pasted plain text becomes
// (CPTType) and the code generator's language choice (CCodeGen).  The
// Edit*Attributes functions run a dialog on an existing object; the
// installer hands the tool and paste dialogs to the view.
#pragma once

#include "editor/PelkViewEnv.h"
#include "fw/dlg/Dialog.h"

class CPelkComment;
class CPelkLabel;
class CPelkTag;
class CPelkView;

// Comment text and the font switch (on: the built-in font, style 0).  The
// switch's box is never shown, so the user keeps the comment font.
class CCmntAtrb : public CDialog {
  public:
    explicit CCmntAtrb(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nSwitch = 0;
    CString m_strText;
};

class CLblAtrb : public CDialog {
  public:
    explicit CLblAtrb(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;
};

class CTagAtrb : public CDialog {
  public:
    explicit CTagAtrb(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;
    int m_nFrameType = -1; // 0..3, -1 when no shape is chosen
};

// Scrolls the view to typed sheet coordinates.  "ｼﾞｬﾝﾌﾟ" jumps and keeps
// the dialog open; "閉じる" closes it.  m_bJumped tells the view to move the
// pointer to the last target.
class CJumpDlg : public CDialog {
  public:
    explicit CJumpDlg(CPelkView* pView = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CPelkView* m_pView;
    int m_bJumped = 0;
    int m_nX = 0;
    int m_nY = 0;
};

// The object type a plain-text paste becomes: 4 label, 5 tag, 6 comment.
class CPTType : public CDialog {
  public:
    explicit CPTType(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    int m_nType = 6;

  protected:
    void OnTag() { m_nType = 5; }
    void OnLabel() { m_nType = 4; }
    void OnComment() { m_nType = 6; }
    DECLARE_MESSAGE_MAP()
};

// Target language of the code generator: 0 C, 1 VHDL.
class CCodeGen : public CDialog {
  public:
    explicit CCodeGen(CWnd* pParent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    int m_nLanguage = 0;
};

// The attribute dialogs on an existing object: 1 when the user confirmed
// (the object then holds the new values), 0 when cancelled.
int EditCommentAttributes(CPelkComment& comment);
int EditLabelAttributes(CPelkLabel& label);
int EditTagAttributes(CPelkTag& tag);

// Sets env.textDialog (the Tag, Label and Comment tools) and
// env.pasteTypeDialog.
void InstallEditingDialogs(PelkViewEnv& env);

// Command 32845 of the main frame: the language choice, whose answer
// nothing uses yet.
void RunCodeGenDialog();
