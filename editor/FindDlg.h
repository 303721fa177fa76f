// CFind: searches the texts of the schematic's edit layer (parts numbers,
// part names, the library names parts were placed under, tags, labels and
// comments), lists the hits with their positions and scrolls the view to a
// hit when the user selects it.  Modal and resizable in height; it stays
// open across searches and jumps.  Its switches live in the INI section
// "Search" and are saved when it closes.
#pragma once

#include <string>
#include <vector>

#include "fw/dlg/Dialog.h"
#include "fw/dlg/ImageList.h"

class CListCtrl;
class CPelkObj;
class CPelkView;

class CFind : public CDialog {
  public:
    explicit CFind(CPelkView* pView);
    BOOL OnInitDialog() override;
    void OnOK() override;     // search; the dialog stays open
    void OnCancel() override; // save the switches and close

    // One hit: the text that matched and the object it belongs to.
    struct Result {
        std::string text;
        CPelkObj* obj = nullptr;
    };
    const std::vector<Result>& Results() const { return m_results; }

    CPelkView* m_pView;
    int m_bFound = 0;    // a hit was jumped to
    CPoint m_ptTarget;   // the last one
    int m_bComplete = 1; // whole-string match
    int m_bPartNum = 1;
    int m_bPartVal = 1;
    int m_bPartLibName = 1;
    int m_bTag = 1;
    int m_bLabel = 1;
    int m_bComment = 1;

  protected:
    void OnSwitch(UINT nID);
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

  private:
    CListCtrl* List() const;
    int* Switch(UINT nID);
    void UpdateSearchButton();
    void Search();
    void AddResult(const std::string& text, CPelkObj* obj, int image);
    static int CompareResults(LPARAM a, LPARAM b, LPARAM sort);

    CImageList m_imageList;
    std::vector<Result> m_results;
    CSize m_sizeMin;       // the initial window size: minimum tracking size
    CPoint m_ptListOrigin; // the list's left and top in the client area
    int m_nRightMargin = 0;
    int m_nBottomMargin = 0;
    bool m_bLayoutKnown = false;
    int m_nSortColumn = 0;
};
