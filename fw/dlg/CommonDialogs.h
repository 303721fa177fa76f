// The font and print dialogs, drawn by fw.  The font dialog edits a LOGFONT
// (face from the faces the program offers, style and point size); the print
// dialog picks a printer from the printing layer's list, the orientation, the
// copies, the page range and printing to a file; in setup mode only the
// printer and the orientation.
#pragma once

#include <memory>

#include <functional>
#include <string>
#include <vector>

#include "fw/dlg/Dialog.h"
#include "fw/dlg/PrinterChoice.h"
#include "fw/gdi/GdiTypes.h"

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;
constexpr DWORD CF_NOVECTORFONTS = 0x00000800;

struct CHOOSEFONT {
    DWORD Flags = 0;
    LOGFONT* lpLogFont = nullptr;
    int iPointSize = 0; // tenths of a point, set on OK
};

class CFontDialog : public CDialog {
    DECLARE_DYNAMIC(CFontDialog)
  public:
    explicit CFontDialog(LOGFONT* lplfInitial = nullptr,
                         DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS, CDC* pdcPrinter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFontDialog() override;

    void GetCurrentFont(LOGFONT* lplf) const;
    CString GetFaceName() const { return CString(m_lf.lfFaceName); }
    int GetSize() const; // tenths of a point
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    CHOOSEFONT m_cf;
    LOGFONT m_lf; // the font chosen (copied back to the caller's on OK)

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  private:
    class Sample;
    // The font the controls show now.
    LOGFONT Chosen() const;
    DlgTemplate m_template;
    std::unique_ptr<Sample> m_sample;
};

// The faces the font dialog offers, as CP932 names; the program installs the
// font engine's list (fontconfig), without it a small list of common faces.
void SetFontFaceLister(std::function<std::vector<std::string>()> lister);
std::vector<std::string> ListFontFaces();

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_PRINTSETUP = 0x00000040;
constexpr DWORD PD_RETURNDC = 0x00000100;
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;
constexpr DWORD PD_USEDEVMODECOPIES = 0x00040000;
constexpr DWORD PD_DISABLEPRINTTOFILE = 0x00080000;
constexpr DWORD PD_HIDEPRINTTOFILE = 0x00100000;

struct PRINTDLG {
    DWORD Flags = 0;
    WORD nFromPage = 1;
    WORD nToPage = 1;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;
    WORD nCopies = 1;
};

class CPrintDialog : public CDialog {
    DECLARE_DYNAMIC(CPrintDialog)
  public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS |
                                          PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);

    // The default printer without showing anything; FALSE when there is none.
    BOOL GetDefaults();

    CString GetDeviceName() const { return CString(m_printer.device); }
    CString GetDriverName() const { return CString(m_printer.driver); }
    CString GetPortName() const { return CString(m_printer.output); }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }

    // The selection the dialog starts from and ends with (the application
    // keeps it between dialogs, in place of device-mode handles).
    const fw::PrinterSelection& GetPrinterSelection() const { return m_printer; }
    void SetPrinterSelection(const fw::PrinterSelection& s) { m_printer = s; }

    PRINTDLG m_pd;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

  private:
    bool m_setupOnly;
    fw::PrinterSelection m_printer;
    DlgTemplate m_template;
};
