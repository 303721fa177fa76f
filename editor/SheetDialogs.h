// The sheet dialogs of the schematic view: CSetFreeSize, the modal dialog of
// the free sheet size with up to ten saved sizes of the user's, and
// CSetLayer, the modeless layer dialog that applies every change at once
// through WM_USER+10 to its view.
#pragma once

#include "fw/dlg/Dialog.h"

class CPelkView;

// The private message of the layer dialog to its view, and its wParam.
constexpr UINT WM_LAYER_DIALOG = WM_USER + 10;
constexpr WPARAM kLayerDialogClosed = 2;
constexpr WPARAM kLayerDialogChanged = 21;

// Sheet width and height; the caller presets them and reads them back on OK.
class CSetFreeSize : public CDialog {
  public:
    explicit CSetFreeSize(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nWidth = 1000;
    int m_nHeight = 750;

    // Accepted sizes, in the edits and in the saved list.
    static bool IsValidSize(int width, int height) {
        return width >= 640 && width <= 4000 && height >= 400 && height <= 3000;
    }
    // A saved "%dx%d" text: false without a lower-case x, with nothing after
    // it, or with a size out of range.
    static bool ParseSize(const char* text, int& width, int& height);

  protected:
    void OnSelectSize();
    void OnAdd();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

  private:
    bool ReadEdits(int& width, int& height) const;
    void UpdateButtons();
    void SaveList() const;
};

// Layer n's bit of the visible mask; layers above 7 count as layer 0.
constexpr int LayerBit(int n) {
    return n >= 0 && n <= 7 ? 1 << n : 1;
}

class CSetLayer : public CDialog {
  public:
    explicit CSetLayer(CPelkView* pOwner = nullptr);
    // Creates the modeless window owned by the view.
    BOOL CreateModeless();
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CPelkView* m_pOwner;
    int m_nVisibleMask = 0xFF; // bit n = layer n shown
    int m_nEditLayer = 0;      // 0..7
    int m_bHighlight = 0;      // only the edit layer in its own colours

  protected:
    void OnShowLayer(UINT nID);
    void OnEditLayer(UINT nID);
    void OnHighlight();
    DECLARE_MESSAGE_MAP()

  private:
    void SetBoxes();
    void ReadBack();
    void Notify(WPARAM code);
};
