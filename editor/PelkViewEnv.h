// What the schematic view takes from the application: the display and snap
// switches, the comment text renderer, the INI file, the registered
// schematic view, and the hooks through which the view reaches dialogs and
// services that live outside editor/ (the shell opener of platform/, the
// analysis, the part selection and text dialogs).  The application fills
// this in at start-up; every hook has a stand-in that says what is missing,
// so the view works (and tests run) without the rest of the program.
#pragma once

#include <functional>

#include "fw/core/CString.h"
#include "fw/core/types.h"

class CPelkDoc;
class CPelkView;
class CommentTextRenderer;

// The answer of a text dialog of the Tag, Label and Comment tools.
struct PelkTextDialogResult {
    CString text;
    int style = 0; // the tag's frame type; for a comment the dialog's switch (0: the comment font)
};

struct PelkViewEnv {
    BOOL m_bSnapToGrid = TRUE;
    BOOL m_bDisplayGrid = TRUE;
    BOOL m_bDisplayPartFrame = TRUE;
    BOOL m_bCrossCursor = TRUE;
    BOOL m_bUsePreview = TRUE;
    CommentTextRenderer* m_pCommentRenderer = nullptr; // not owned
    // The program's INI file ([Option] keys); empty: settings are not kept.
    CString m_strIniFile;
    // The schematic view while it exists (cleared when it is destroyed).
    CPelkView* m_pSchematicView = nullptr;

    // Message boxes (default: AfxMessageBox).
    std::function<int(const char* text, UINT type)> messageBox;
    // Opens a file with its application (xdg-open with an argument vector);
    // true when it was started.
    std::function<bool(const char* path)> shellOpen;
    // The analysis dialog of View > Refresh View.
    std::function<void(CPelkView* view)> runAnalysis;
    // Repaints every document (the display switches changed).
    std::function<void()> updateAllDocuments;
    // The part selection dialog: IDOK with the chosen name, else IDCANCEL.
    // library is the slot to show first.
    std::function<int(CPelkView* view, int library, CString& name)> selectPart;
    // The dialog of the Tag (32784), Label (32781) or Comment (32785) tool.
    std::function<int(CPelkView* view, UINT tool, PelkTextDialogResult& result)> textDialog;
    // Shows the pointer's sheet position in the main frame's cursor panes.
    std::function<void(CPoint sheet)> showCursorPosition;
    // The paste-type dialog for plain text: IDOK with type set to 4 (labels),
    // 5 (tags) or 6 (comments), else IDCANCEL.  Without it the last choice
    // holds.
    std::function<int(CPelkView* view, int& type)> pasteTypeDialog;
    // The printer with the saved orientation and paper size before printing,
    // and the printer setup saved after it.
    std::function<void()> restorePrinterSetup;
    std::function<void()> savePrinterSetup;
    // Ends the document's real-time audio (LINEOUT, then LINEIN) when the
    // schematic view is destroyed.
    std::function<void(CPelkDoc* doc)> stopAudioThreads;

    int MessageBox(const char* text, UINT type) const;
};

// The one set of the application.
PelkViewEnv& ThePelkViewEnv();
