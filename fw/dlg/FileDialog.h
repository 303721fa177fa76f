// CFileDialog: the open and save dialogs, drawn by fw: a folder path, the
// folder's sub-folders and the files its filter shows, a file name field and
// the filter list.  Scripts queue answers (paths) for the next dialogs, so
// they never click in them; without a queued answer the dialog shows and
// takes clicks and keys (a script that runs out of actions cancels it).
#pragma once

#include <string>
#include <vector>

#include "fw/dlg/Dialog.h"
#include "fw/dlg/FileSelection.h"

#include "fw/core/collections.h" // POSITION

struct OPENFILENAME {
    DWORD Flags = 0;
    DWORD nFilterIndex = 1; // 1-based
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr; // UTF-8, as the program's resource texts
    LPCTSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
  public:
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr,
                         LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    int DoModal() override;

    CString GetPathName() const;  // the first chosen path
    CString GetFileName() const;  // its name with extension
    CString GetFileExt() const;   // its extension without the dot
    CString GetFileTitle() const; // its name without extension
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;
    bool IsOpenDialog() const { return m_bOpen; }

    OPENFILENAME m_ofn;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    // Applies the typed text; true when the dialog may end with IDOK.
    bool Accept(const std::string& typed, bool askPerson);
    void ShowFolder(const std::string& folder);
    void OnListChoice(bool doubleClick);

    bool m_bOpen;
    std::string m_defExt;
    std::string m_initialName;
    std::vector<fw::FileFilter> m_filters;
    std::string m_folder;
    std::vector<std::string> m_paths;
    std::vector<bool> m_entryIsFolder;
    DlgTemplate m_template;
};

namespace fw {

// The answers for the next file dialogs, in order: a path (absolute, or
// relative to the dialog's folder), several names in double quotes for a
// multiple-selection dialog, or an empty string to cancel.
void QueueFileDialogAnswer(const std::string& answer);
// Makes the framework's File > Open and Save As prompts (fw::PromptForFileName)
// use this dialog.  Done once at start-up; also done when this file's code is
// linked in.
void InstallFileDialogs();
void ClearFileDialogAnswers();
size_t QueuedFileDialogAnswers();

struct FileDialogRecord {
    bool open = true;
    std::string title;
    std::vector<std::string> paths; // empty when cancelled
    std::string message;            // why an answer was refused
};
std::vector<FileDialogRecord> TakeFileDialogLog();

} // namespace fw
