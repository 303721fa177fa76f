// The application object: start-up and shutdown, the message loop with idle
// processing, the document templates, the profile wrappers on the program's
// INI file, the recent-file list and the shell command of the command line.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/CString.h"
#include "fw/core/collections.h"
#include "fw/wnd/Wnd.h"

class CDocTemplate;
class CDocument;

// The shell command of the command line: no arguments start with a new
// document, a file name opens it, "/p" (or "-p") with a file prints it.
class CCommandLineInfo {
  public:
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    CString m_strPrinterName, m_strDriverName, m_strPortName;

    virtual ~CCommandLineInfo() = default;
    // One argument: a flag when it starts with '/' or '-' (without them),
    // else a parameter.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
  public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The program's arguments (without the program name), set by main.
    void SetCommandLine(int argc, const char* const* argv);
    const std::vector<std::string>& Arguments() const { return m_args; }

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: returns ExitInstance's result when WM_QUIT comes or
    // the host has no more input.
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Messages posted to no window.
    virtual void OnThreadMessage(const MSG& msg) { (void)msg; }

    // Templates and documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templates.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount() const;
    // The open and save dialogs of File > Open and Save As.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);

    // Command line.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Profile on m_pszProfileName (an INI path).
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // Reads the recent-file list of nMaxMRU entries ("Recent File List",
    // "File1".."FileN"); ExitInstance writes it back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    const std::vector<CString>& RecentFiles() const { return m_recent; }

    // Shell integration through the platform hook (fw::SetShellRegistrar).
    void EnableShellOpen() { m_shellOpen = true; }
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    // Cursors.
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(UINT_PTR id) const;
    HICON LoadIcon(UINT nIDResource) const;

    // The framework's commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
    const char* m_pszProfileName = nullptr; // INI path; the app sets it
    const char* m_pszExeName = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

  protected:
    DECLARE_MESSAGE_MAP()

  private:
    CPtrList m_templates;
    std::vector<std::string> m_args;
    std::vector<CString> m_recent;
    UINT m_maxMRU = 0;
    bool m_shellOpen = false;
    CString m_appName;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The INI path the profile functions use (the application's).
const char* AfxGetProfileName();

namespace fw {

// The open / save dialog: returns true with the chosen path, false when
// cancelled.  The dialog layer installs it; until then every call cancels.
struct FileDialogRequest {
    bool open = true;
    CString fileName; // initial name in, chosen name out
    CString filter;   // "Name (*.ext)|*.ext||"
    CString defaultExt;
    CString title;
    DWORD flags = 0;
};
using FileDialogHook = std::function<bool(FileDialogRequest& request)>;
void SetFileDialogHook(FileDialogHook hook);
bool PromptForFileName(FileDialogRequest& request);

// Registers the document types with the desktop (the platform installs it).
struct ShellFileType {
    CString fileTypeId;   // "Pelk.Document"
    CString fileTypeName; // "Velmora Document"
    CString extension;    // ".VL2"
    bool print = true;
};
using ShellRegistrar = std::function<void(const std::vector<ShellFileType>& types)>;
void SetShellRegistrar(ShellRegistrar registrar);

// Prints a document without user interface (File Print of the shell
// command); the printing layer installs it.
using DirectPrintHook = std::function<bool(CDocument* doc)>;
void SetDirectPrintHook(DirectPrintHook hook);

// The print setup dialog of the application (the dialog layer).
void SetPrintSetupHook(std::function<void()> hook);

} // namespace fw
