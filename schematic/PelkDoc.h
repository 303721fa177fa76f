// CPelkDoc: the one schematic document behind the schematic view and every
// monitor.  It owns the schematic objects in an undo ring of four lists, the
// edit state of the current selection, the sheet and layers, the file name
// and path, the part parameter store, the analysis result flags and the run
// state of the evaluation engine.
//
// Undo ring: L[i] = m_undoLevels[(m_nUndoHead + i) % 4].  L[0] is the base,
// L[1] .. L[count] the undoable steps (newest last), L[count + 1] the
// floating list of the edit in progress.  The head is a counter that only
// grows (it is never taken modulo 4 itself), so the levels recorded in the
// objects (m_nUndoLevel = head + list index) compare correctly however many
// edits were made.
#pragma once

#include <functional>
#include <vector>

#include "fw/core/CObject.h"
#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "fw/wnd/DocView.h"
#include "schematic/ParamStore.h"
#include "schematic/PelkObj.h"
#include "schematic/BmpImageHeader.h"

class CLineInTh;
class CLineOutTh;
class PelkPartEntry;

// An object list of the document.  The ring lists and m_selection own their
// objects; the scratch lists of the area selection do not.
using PelkObjList = std::vector<CPelkObj*>;

// The latest captured LINEIN block: 2048 left then 2048 right samples.
struct LineInBlock {
    static constexpr int kSamples = 2048;
    double left[kSamples]{};
    double right[kSamples]{};
};

// Edit state bits (CPelkDoc::m_nEditState).
constexpr int kEditMulti = 1;     // several objects selected
constexpr int kEditSingle = 2;    // exactly one (the head of the floating list)
constexpr int kEditTaken = 4;     // existing objects taken; working copies float
constexpr int kEditNew = 8;       // new or pasted objects float
constexpr int kEditChanged = 16;  // the selection changed since it was taken
constexpr int kEditDragTool = 32; // made by the Drag tool (stretch selection)

// The clipboard format id of "Pelk RZ2 format data".
UINT PelkClipboardFormat();
// The clipboard holds the private format or text.
BOOL IsPasteAvailable();

class CPelkDoc : public CDocument {
    DECLARE_DYNCREATE(CPelkDoc)
  public:
    CPelkDoc();
    ~CPelkDoc() override;
    CPelkDoc(const CPelkDoc&) = delete;
    CPelkDoc& operator=(const CPelkDoc&) = delete;

    // --- framework document hooks ---------------------------------------
    // (IsModified and SetModifiedFlag are the framework's own.)
    void DeleteContents() override;
    // The new-document step, then the sheet size of the INI file.
    BOOL OnNewDocument() override;
    // Reads a schematic file.  FALSE (with a message) when the file cannot be
    // read or is not a schematic; a file that breaks off after its header is
    // reported, what loaded is kept and m_bLoadIncomplete is set, as it is
    // when parts were dropped for a missing library part.
    BOOL OnOpenDocument(LPCTSTR path) override;
    // Saves to path without ever destroying the file there (temporary file,
    // flush, rename).  FALSE when the save was refused, cancelled or failed;
    // the document then stays modified and is not rebuilt.
    BOOL OnSaveDocument(LPCTSTR path) override;

    // --- object lists -----------------------------------------------------
    // L[head + i] for 0 <= i <= count, else null.
    PelkObjList* GetLevelList(int i);
    PelkObjList& GetFloatingList();
    int GetUndoCount() const { return m_nUndoCount; }
    int GetUndoHead() const { return m_nUndoHead; }
    // The single selected object (edit state bit 2), else null.
    CPelkObj* GetSelectedObject();

    // --- edit operations ----------------------------------------------------
    // Takes ownership of obj as the new floating selection; 0 (the caller
    // keeps obj) while an edit is pending.
    int AddNewObject(CPelkObj* obj);
    int SelectObjectAtPoint(CPoint pt);
    int SelectObjectsInRect(const CRect& rc);
    int HitTestSelection(CPoint pt);
    void MoveSelection(const CSize& offset);
    void MoveSelectionBy(CSize offset) { MoveSelection(offset); }
    int RotateSelection();
    int MirrorSelection();
    void MirrorBlock();
    int SetSelectionLayer(int layer);
    int EditSelectedAttributes();
    // The single selected part (not a Drag selection) whose library part has
    // an alternate symbol; the swap gives the part that entry.
    int CanSwapSymbol();
    int SwapSymbol();
    // The Drag tool's area and click (stretch selection).
    int SelectInRect(const CRect& rc);
    int DragSelectAtPoint(CPoint pt);
    void DeleteSelection();
    // Copy to the clipboard: the private format "Pelk RZ2 format data", or
    // with bitmap != 0 a monochrome DIB (CF_DIB) of the selection drawn by
    // m_pfnWriteSheetDib (nothing is copied without it or when it fails).
    // Cut = copy, then delete.
    void CopySelection(int bitmap);
    void CutSelection();
    // The clipboard data of the selection: header (code 255, the rectangle
    // relative to the origin), the floating objects, the end record.
    bool MakeClipboardData(std::vector<BYTE>& out);
    // Edit > Paste at a point; textKind for plain text: 4 labels, 5 tags,
    // anything else comments.
    void PasteClipboard(CPoint pt, int textKind);
    // Pastes private-format data at pt into the floating list.  1 when it
    // ended normally; 0 when refused or broken off (what was read stays).
    int PasteStream(const std::vector<BYTE>& data, CPoint pt);
    // Pastes plain text lines as labels, tags or comments.
    int PasteText(const std::vector<BYTE>& text, int textKind, CPoint pt);
    void Undo();
    void FinishEdit();
    void CommitEdit();
    void MarkChanged();
    void RestoreOriginals();
    void PurgeInvalid(int listIndex);
    void ClearObjectFlags(int listIndex);
    // Clones every taken object of m_selection into the floating list.  When
    // a clone fails (out of memory) the copies are dropped and the selection
    // is put back whole (RestoreOriginals, edit state 0): false.
    bool MakeWorkingCopies();

    bool HasBlockSelection() const { return (m_nEditState & (kEditTaken | kEditNew)) != 0; }
    bool CanUndo() const { return m_nUndoCount > 0 || HasBlockSelection(); }
    bool CanEditAttributes();
    bool CanRotate();
    bool CanMirror();
    bool CanMirrorBlock() const;

    // --- sheet and layers ---------------------------------------------------
    // Codes 0..4 take a preset (written to *size when given); another code
    // with a size is the free size 255, clamped to 640..5000 x 400..3000;
    // another code without a size gives preset 0.
    void SetSheetSize(int code, CSize* size = nullptr);
    int GetSheetSize(CSize* size = nullptr) const;
    // INI "Option" keys "SheetSize" (default 1), "SheetSizeX" and "SheetSizeY"
    // (default 0) of the program's INI file s_strIniFile; the size comes back
    // clamped like a free size.  Without an INI file: code 1.
    static int LoadSheetSizeSetting(CSize& size);
    static void SaveSheetSizeSetting(int code, const CSize* size);
    // The program's INI file, set by the application at start-up.
    static CString s_strIniFile;

    // --- parameter store ----------------------------------------------------
    void ResetPartCounts() { m_params.ResetPartCounts(); }
    void CountParts() { m_nPartCount = m_params.SumPartCounts(); }
    int IsPartsNumberUsed(const char* partsNo) const { return m_params.IsPartsNumberUsed(partsNo); }

    // --- hooks the application installs -------------------------------------
    // Message boxes (default: AfxMessageBox).  Returns the button pressed.
    std::function<int(const char* text, UINT type)> m_pfnMessageBox;
    // Library part by name across the loaded libraries (for reading parts).
    std::function<const PelkPartEntry*(const char* name)> m_pfnFindPart;
    // The alternate symbol of a library part by name, or null.
    std::function<const PelkPartEntry*(const char* name)> m_pfnFindAlternateSymbol;
    // Writes the packed monochrome DIB of the objects within a rectangle
    // (sheet units) for Copy as bitmap; 0 on failure.  The schematic view
    // sets it around the copy.
    std::function<int(CFile& file, const std::vector<CPelkObj*>& list, const CRect& rect)>
        m_pfnWriteSheetDib;

    // Objects that a file save would leave out because they lie wholly in
    // the sheet's 10-unit margin or off the sheet.
    std::vector<CPelkObj*> ObjectsOutsideSheet();

    // --- members ------------------------------------------------------------
    PelkObjList m_undoLevels[4];
    int m_nUndoHead = 0;
    int m_nUndoCount = 0;
    PelkObjList m_selection;
    PelkObjList m_junctionPool;
    PelkObjList m_pinObjects;
    int m_nEditState = 0;
    CPoint m_ptRef;
    CRect m_rcSelection;
    int m_nSelCount = 0;

    int m_nSheetSize = 1;
    CSize m_sizeSheet{1000, 750};
    WORD m_wVisibleLayers = 0xFF;
    int m_nEditLayer = 0;
    int m_bHighlightEditLayer = 0;

    CString m_strFileName{"Untitled1.VL2"};
    CString m_strFilePath;
    int m_bForceAnalysis = 0;
    int m_bParamsOnlyModified = 0;
    int m_bRateChangeBeforeLineOut = 0;
    int m_bFeedbackLoop = 0;
    int m_bLineInFeedsWavOut = 0;
    int m_bLineInFeedsTxtOut = 0;
    int m_bLineInFeedsFftMon = 0;
    int m_bLineInFeedsLineOut = 0;
    CString m_strMissingParts;
    int m_bMissingParts = 0;
    int m_nPartCount = 0;
    int m_bShowNoNumberHelp[kShowNoNumberHelpCount];
    // Set when the file last opened did not load completely (damaged, or
    // parts dropped because their library part is missing): saving over it
    // asks first.
    int m_bLoadIncomplete = 0;
    std::vector<CString> m_missingPartWords;

    int m_nRunLength = 2048;
    int m_nRateMultiplier = 1;
    CString m_strRunMode;
    double m_dAutoYRange = 100.0;  // source peak
    double m_dFftAutoTopDb = 50.0; // FFT peak
    LineInBlock m_lineInBlock;
    unsigned int m_nLastAudioThreadId = 0;
    CLineInTh* m_pLineInThread = nullptr;
    CLineOutTh* m_pLineOutThread = nullptr;
    // The header of the image the image chain (the BMPOUT and HIST
    // monitors) loaded last; BMPOUT writes its file at this size.
    sigformats::BmpImageHeader m_bmpHeader;

    ParamStore m_params;

  private:
    int MessageBox(const char* text, UINT type);
    // The parts number of the single selected object when it is a part of
    // the type keyword, else empty (the store's "SelectedPart").
    CString SelectedPartsNumber(const char* keyword);
    // Takes obj out of its level list into m_selection as a taken original.
    void TakeObject(int listIndex, CPelkObj* obj);
    void DeleteList(PelkObjList& list);
    void ClearRing();
    // Reads a whole schematic file image into the (empty) document.
    bool ReadFileImage(const std::vector<BYTE>& bytes, CString& problem, bool& headerOk);
    CRect SheetInnerRect() const;
};
