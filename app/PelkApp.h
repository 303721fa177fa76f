// CPelkApp: the application object.  It picks the INI file, loads the part
// libraries, builds the comment text renderer, the 54 document templates and
// the main frame, and handles the application-level File and Help commands:
// New and Open under the one-schematic rule, Save and Save As followed by the
// forced analysis, the printer settings and the about box.
//
// Every part of the program reaches the one schematic document through
// SchematicDocument(): through the registered schematic view while it exists,
// else through the schematic template's document list, so monitors that
// outlive the schematic window never reach a view that is gone.
#pragma once

#include <functional>

#include "app/MonitorTable.h"
#include "fw/dlg/PrinterChoice.h"
#include "fw/wnd/wnd.h"

class CPelkView;
class CPelkDoc;
class CPartLib;
class CommentTextRenderer;

class CPelkApp : public CWinApp {
    DECLARE_DYNAMIC(CPelkApp)
  public:
    CPelkApp();
    ~CPelkApp() override;
    CPelkApp(const CPelkApp&) = delete;
    CPelkApp& operator=(const CPelkApp&) = delete;

    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Every way of opening a schematic file (command line, dropped files,
    // File > Open) comes here: the one-schematic rule, then the file name as
    // the file system spells it.
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName) override;

    // The one schematic document, or null when none is open.
    CPelkDoc* SchematicDocument() const;
    // The template of a member (1..54, in the application's member order).
    CMultiDocTemplate* Template(int member) const;
    CMultiDocTemplate* SchematicTemplate() const { return m_docTemplates[kSchematicMember - 1]; }
    CMultiDocTemplate* TemplateOfPartType(const char* keyword) const;

    // Repaints every schematic document (display switches changed).
    void UpdateAllDocuments();
    // Stops and joins the document's worker threads (real-time audio); runs
    // before the document is closed, by File > New / Open and at shutdown.
    void StopWorkerThreads(CPelkDoc* doc);

    static int LoadUsePreviewSetting();
    static void SaveUsePreviewSetting(int value);
    // The first time a default printer is fetched (unless forced), the INI's
    // orientation and paper size apply when the INI names that very printer.
    void RestorePrinterSetup(BOOL force);
    // Writes the printer choice to "PrinterSetupInfo".
    void SavePrinterSetup();

    // The INI file: "VELMORA.INI" in the current directory when it can be
    // read there, else beside the program (exePath: the program's own path).
    static CString ChooseIniFile(const CString& currentDir, const CString& exePath);
    // Makes path the program's INI file (the profile functions, the
    // document's and the view's settings).
    void UseIniFile(const CString& path);
    // Why the INI file at path cannot be read as settings (not a file, over
    // 4 MiB, unreadable, a byte order mark, lines ended by CR alone), or
    // empty when it can or does not exist (every setting its default).
    static CString IniFileProblem(const CString& path);

    // --- hooks of later subsystems (stand-ins until they exist) -----------
    // The analysis dialog (modal) that builds and reads the netlist.
    std::function<void(CPelkDoc* doc)> m_pfnRunAnalysis;
    // Stops and joins the real-time audio threads of a document.
    std::function<void(CPelkDoc* doc)> m_pfnStopWorkers;

    // --- members ------------------------------------------------------------
    CMultiDocTemplate* m_docTemplates[kTemplateCount] = {};
    // The schematic view while it exists: the view registers itself and
    // clears it when it is destroyed.
    CPelkView*& m_pSchematicView;
    CommentTextRenderer* m_pCommentRenderer = nullptr;
    CPartLib* m_pPartLibs[16] = {};
    UINT m_nClipboardFormat = 0;
    // The display switches the schematic view reads (shared with it).
    BOOL& m_bUsePreview;
    BOOL& m_bSnapToGrid;
    BOOL& m_bCrossCursor;
    BOOL& m_bDisplayGrid;
    BOOL& m_bDisplayPartFrame;
    int m_bShowPartName = 1;
    int m_bShowPartNumber = 1;
    CPelkDoc* m_pLineInDoc = nullptr;
    CPelkDoc* m_pLineOutDoc = nullptr;
    CString m_strProfilePath;
    // The printer of printing and File > Printer Settings (empty: none yet).
    fw::PrinterSelection m_printer;
    // Library load result of start-up (1 all loaded, 0 one failed).
    int m_nLibraryLoadResult = 1;

    void OnFileNewSchematic();
    void OnFileOpenSchematic();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFilePrintSetup();
    void OnAppAbout();

  protected:
    // The one-schematic rule, then the framework's New (open false) or Open.
    void NewOrOpenSchematic(bool open);
    // Closes the schematic document after offering to save it: false when
    // the user cancelled.
    bool CloseSchematic(CPelkDoc* doc);
    // The forced analysis after a confirmed save.
    void AfterSave(CPelkDoc* doc);
    // Wires the view's and the document's hooks to this application.
    void InstallHooks();
    // Registers the simulator folders' dialogs, monitors and evaluators.
    void InstallSimulator();
    DECLARE_MESSAGE_MAP()

  private:
    bool m_bInRule = false;
};

// The application object (null before it is built).
CPelkApp* ThePelkApp();

// MakeNormalRect and RectContainsRect live with the object code
// (schematic/RectUtil.h).
