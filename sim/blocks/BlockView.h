// What the monitors and parameter dialogs of the ten block parts share.
//
//   - BLOCK_VIEW_ACCESSORS: a block view class's GetParams and SetParams,
//     thin calls of the parameter store's lookup contract on the type's
//     table (the store's type table says which strings each copies).
//   - CBlockPara: a parameter dialog that shows record strings of the
//     selected part in edit boxes and, on OK, stores what the boxes hold
//     (at most 29 bytes each, the width of a parameter slot of the schematic
//     file).  It writes back only the strings it edits, under the store
//     lock, so a real-time block running at the same time keeps its state and
//     the user's change is never lost; a change marks the document modified
//     in its parameters only.
//   - The strokes the block sketches are drawn with.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "fw/dlg/Dialog.h"
#include "schematic/ParamRecords.h"
#include "sim/monitor/MonitorView.h"

#define BLOCK_VIEW_ACCESSORS(keyword)                                                              \
  public:                                                                                          \
    static constexpr const char* kKeyword = keyword;                                               \
    BlockParams GetParams(const CString& key) const {                                              \
        return CMonitorView::GetParams<BlockParams>(kKeyword, key);                                \
    }                                                                                              \
    void SetParams(const BlockParams& record, const CString& key) const {                          \
        CMonitorView::SetParams<BlockParams>(kKeyword, record, key);                               \
    }

// The longest parameter string a dialog stores, in bytes.
constexpr int kParamTextBytes = 29;

// The text of a dialog's edit box, cut to kParamTextBytes bytes without
// splitting a double-byte character.
CString ReadParamText(const CWnd& dialog, int controlId);

// One record string a dialog or command edits.
struct EditedString {
    int index;
    CString text;
};

// Writes the edited strings, and nothing else, into the record of the
// type's table that key stands for (resolved as the view's accessors do;
// no record is claimed), all under the store lock.  When a string changed,
// the document is marked modified in its parameters only.  Returns true when
// something changed.
bool StoreEditedStrings(const CMonitorView& view, const char* keyword, const CString& key,
                        const std::vector<EditedString>& strings);

// An edit box of a parameter dialog and the record string it shows.
struct ParamBinding {
    int control;
    int string;
};

class CBlockPara : public CDialog {
    DECLARE_DYNAMIC(CBlockPara)
  public:
    // view: an object of the type's view class, for its accessors; keyword:
    // the type's keyword; bindings: the edit boxes in the order OK reads them.
    CBlockPara(UINT idd, CWnd* pParent, std::unique_ptr<CMonitorView> view, const char* keyword,
               std::vector<ParamBinding> bindings);
    ~CBlockPara() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    enum class Verdict {
        Store,    // store the texts and close
        Close,    // close without storing (the user was told why)
        StayOpen, // store nothing, the dialog stays
    };
    // Looks at the texts read, in binding order, before they are stored.
    virtual Verdict Check(const std::vector<CString>& texts);
    // Strings beyond the edit boxes that OK stores (the QTZ mode).
    virtual void AddEdits(std::vector<EditedString>& edits);
    // The record of the selected part (the dialog's view's getter).
    BlockParams SelectedRecord() const;

  private:
    std::unique_ptr<CMonitorView> m_view;
    const char* m_keyword;
    std::vector<ParamBinding> m_bindings;
};

// Sketch strokes in the current pen.
namespace sketch {
// A line through the points, in order.
void Path(CDC* dc, std::initializer_list<CPoint> points);
// Strokes from tip to each of the other points (an arrow head).
void Head(CDC* dc, CPoint tip, std::initializer_list<CPoint> ends);
// The full outline of the circle (an arc from the top round to the top).
void Circle(CDC* dc, CPoint centre, int radius);
// A sample mark: a circle of radius 5 filled with the current brush.
void Mark(CDC* dc, int x, int y);
// The lower half of the ellipse in the box (left, top) - (right, bottom).
void Bracket(CDC* dc, int left, int top, int right, int bottom);
} // namespace sketch
