// What the parameter dialogs of the FIR parts and the coefficient
// quantisation dialogs share: the record of the part selected on the
// schematic, read as the accessors read it and written back string by
// string under the store lock, so a real-time block running at the same
// time keeps its state and the user's change is never lost.  A change of a
// string the schematic file keeps marks the document modified in its
// parameters only.
//
// CFirParaDialog is the dialog of a designed FIR part: edit boxes that show
// record strings, the framework's range checks on OK, the texts stored as
// typed (at most 29 bytes), the plot range reset when the sampling
// frequency changes, the coefficients-valid flag cleared so the engine
// designs again, and the Quantize Coefficients button.
#pragma once

#include <vector>

#include "fw/dlg/Dialog.h"
#include "iir/plot/FilScale.h"
#include "sim/blocks/BlockView.h"

class ParamStore;

// The record of the part `key` stands for in the keyword's table, claimed
// for a new parts number as the accessors claim; -1 when there is none.
// Hold the store lock while using the index.
int ClaimRecordOf(ParamStore& store, const char* keyword, const CString& key);

// The strings of the selected part's record of the type (empty when no part
// of the type is selected).
class SelectedRecordStrings {
  public:
    explicit SelectedRecordStrings(const char* keyword);
    CString Get(int i) const;

  private:
    std::vector<CString> m_str;
};

enum class ClearCoefficients { No, Yes };

// The plot range a new sampling frequency resets: when the new text differs
// numerically from the stored one, the start becomes "0" and the end half
// the new frequency ("%f").
struct PlotReset {
    CString fsText;
    int fsString;
    FilterScaleStrings scale;
};

// Writes the strings into the selected part's record of the type (after the
// plot reset, when one is given) and, when asked, clears its
// coefficients-valid flag.  Returns true when a string changed.
bool StoreSelectedStrings(const char* keyword, const std::vector<EditedString>& edits,
                          ClearCoefficients clear, const PlotReset* reset = nullptr);

// Shows the picture of a bitmap id in the dialog's picture control.
void ShowFirPicture(CDialog& dialog, UINT bitmapId);

// An edit box and the record string it shows.
struct ParaEdit {
    int control;
    int string;
};
// A range the framework's data exchange checks, in exchange order.
struct ParaRange {
    int control;
    bool integer;
    double min, max;
};

struct FirParaLayout {
    UINT idd;
    const char* keyword;
    UINT bitmap; // 0: none
    std::vector<ParaEdit> edits;
    std::vector<ParaRange> ranges;
    int fsControl;
    int fsString;
    FilterScaleStrings scale;
    void (*quantize)(); // runs the type's quantisation dialog
};

class CFirParaDialog : public CDialog {
    DECLARE_DYNAMIC(CFirParaDialog)
  public:
    CFirParaDialog(FirParaLayout layout, CWnd* pParent);
    BOOL OnInitDialog() override;
    void OnOK() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnQuantizeCoefficients();
    CString Text(int control) const;
    DECLARE_MESSAGE_MAP()

    FirParaLayout m_layout;

  private:
    std::vector<double> m_values; // the exchange values of the ranges
    std::vector<int> m_integers;
};
