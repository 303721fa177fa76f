// The part dialogs of the Parts tool and of Settings > Library:
//
//   CSelPart  picks a part of a loaded library by name (with CPreview, the
//             scrolling preview of the chosen part's symbol)
//   CSetLib   edits the list of library files, INI section "Library" keys
//             "LIB0".."LIB15"; a changed list takes effect at the next start
#pragma once

#include <memory>

#include "editor/PelkViewEnv.h"
#include "fw/dlg/Dialog.h"
#include "fw/wnd/Wnd.h"

class CListBox;
class CPartIndex;
class CPartLib;

// Shows a library entry's symbol as a placed part, unturned, with a margin
// of 40 pixels on every side of the scrollable area.
class CPreview : public CWnd {
  public:
    CPreview() = default;
    ~CPreview() override;

    // The entry to show, or null to show nothing.
    void SetPart(const CPartIndex* entry);
    const CPartIndex* GetPart() const { return m_pEntry; }

    // Message handlers.
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    void Scroll(int bar, UINT code, UINT pos);

    const CPartIndex* m_pEntry = nullptr;
    int m_nWidth = 0; // grid units
    int m_nHeight = 0;
};

class CSelPart : public CDialog {
  public:
    explicit CSelPart(CWnd* pParent = nullptr);
    ~CSelPart() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The name as typed and in upper case (double-byte characters intact).
    CString m_strTyped;
    CString m_strName;
    // The library slot shown first; the slot shown last after the dialog.
    int m_nCurrentLib = 0;
    // Whether the preview window is made (the Parts Preview switch).
    BOOL m_bUsePreview = TRUE;
    std::unique_ptr<CPreview> m_pPreview;
    int m_nLibCount = 0;
    int m_nPartCount = 0;

  protected:
    void OnLibrarySelChange();
    void OnPartSelChange();
    void OnPartDblClk();
    DECLARE_MESSAGE_MAP()

  private:
    void FillPartList();
    CPartLib* CurrentLibrary() const;
    CListBox* List(int id) const;
};

class CSetLib : public CDialog {
  public:
    // iniFile: the program's INI file (null: ThePelkViewEnv().m_strIniFile).
    explicit CSetLib(CWnd* pParent = nullptr, const char* iniFile = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nCount = 0; // entries of the list

  protected:
    void OnSelChange();
    void OnUp();
    void OnDown();
    void OnAdd();
    void OnRemove();
    DECLARE_MESSAGE_MAP()

  private:
    CListBox* List() const;
    void EnableButton(int id, bool enable);
    // Up and Down for the current selection.
    void UpdateMoveButtons();
    void UpdateExtent();
    void Move(int by);

    CString m_strIniFile;
};

// The file title of a path: its name without folder and extension.
CString LibraryFileTitle(const char* path);

// Sets env.selectPart: the part selection dialog, opened on the given slot;
// the name comes back as typed (the view looks it up as typed, then in upper
// case).
void InstallPartDialogs(PelkViewEnv& env);
