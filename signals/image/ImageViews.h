// The monitors of the image parts, one of each per document:
//   CBmpInView   shows the file of a BMPIN part;
//   CBmpOutView  evaluates the chain into a BMPOUT part, writes the image to
//                the part's output file and shows that file read back;
//   CHistView    draws the histogram of the red plane of the image that
//                reaches a HIST part;
//   CCntrstView  carries the contrast curve of CNTRST, which has no monitor.
// None of them prints.  What goes wrong is told once per condition in a box
// (after the paint) and as red lines in the monitor at every paint; an input
// file that cannot be found is asked for and the monitor draws again.
#pragma once

#include <set>
#include <string>

#include "signals/image/ImageChain.h"
#include "signals/image/ImageDisplay.h"
#include "signals/image/ImageOps.h"
#include "sim/monitor/MonitorView.h"

// The parts number of the part selected alone on the schematic; empty when
// none is, or (with a keyword) when its type is another.
CString SelectedImagePart(CPelkDoc* doc, const char* keyword = nullptr);

// What the three image monitors share: the planes of the image they
// evaluate, the bitmap they show and the telling of a chain's messages.
class CImageMonitorView : public CMonitorView {
    DECLARE_DYNAMIC(CImageMonitorView)
  protected:
    CImageMonitorView() = default;
    // Shows the run's messages once each and asks for its missing files;
    // draws the first message in red.  Returns run.valid.
    bool Report(CDC* pDC, const ImageChainRun& run);
    // Reads the BMP file at the stored path and draws it at the view's
    // top-left corner (the bitmap is kept until the next file is shown);
    // what went wrong is added to told (a missing file is asked for when
    // bmpInPartNumber names the BMPIN part it belongs to).
    bool ShowBitmapFile(CDC* pDC, const CString& stored, const CString& bmpInPartNumber,
                        ImageChainRun& told);

    ImagePlanes m_planes;
    CBitmap m_shown; // the bitmap of the file shown last
};

class CBmpInView : public CImageMonitorView {
    DECLARE_DYNCREATE(CBmpInView)
  public:
    CBmpInView() = default;
    void OnDraw(CDC* pDC) override;
    // The graph that HIST draws with, in this view's settings.
    void PlotGraph(CDC* dc, int x0, int y0, const double* data, BYTE red, BYTE green,
                   BYTE blue) const;

    CString m_strShownPart; // BMPIN parts number shown last
    GraphSettings m_graph;
};

class CBmpOutView : public CImageMonitorView {
    DECLARE_DYNCREATE(CBmpOutView)
  public:
    CBmpOutView() = default;
    void OnDraw(CDC* pDC) override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    CString m_strShownPart; // BMPOUT parts number shown last

  protected:
    LRESULT OnAskReplace(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // Writes the chain's image to the part's output file and shows the file.
    void WriteAndShow(CDC* pDC, const CString& partsNo, const CString& stored, ImageChainRun& run);
    // Whether the output file may be written now: a file that exists and
    // that this monitor has neither written nor been allowed to replace is
    // asked about after the paint (false until the user says yes; a file
    // the user keeps is noted in red until the next refresh).
    bool MayWrite(CDC* pDC, const CString& path);

    std::set<std::string> m_writable; // written or allowed since the monitor opened
    std::set<std::string> m_kept;     // the user said not to replace them
    CString m_askPath;                // the file to ask about, until answered
};

class CHistView : public CImageMonitorView {
    DECLARE_DYNCREATE(CHistView)
  public:
    CHistView() = default;
    void OnDraw(CDC* pDC) override;

    int m_histogram[sigimage::kHistogramBins] = {};

  protected:
    Fit InitialFit() const override { return Fit::None; }
};

class CCntrstView : public CMonitorView {
    DECLARE_DYNCREATE(CCntrstView)
  public:
    CCntrstView() = default;
    void OnDraw(CDC*) override {}
    static void ApplyContrast(double* plane1, double* plane2, double* plane3, int n) {
        sigimage::ApplyContrast(plane1, plane2, plane3, n);
    }

  protected:
    Fit InitialFit() const override { return Fit::None; }
};

// Posted by the BMPOUT monitor to itself: ask whether to replace a file.
constexpr UINT WM_BMPOUT_ASK_REPLACE = WM_APP + 0x320;
