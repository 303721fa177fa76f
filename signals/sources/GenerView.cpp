/*
 * Draws a test waveform from the values typed for a part, with no link to other parts. CGenerPara
 * writes the values into a document slot as text, and CGenerView::OnDraw reads them back,
 * generates all samples afresh and hands them to PlotSignal. The slot is shared state, so both
 * sides take the store lock when they copy several strings. The scale belongs to the view alone:
 * CGenerScale edits copies of its four members, which return only on OK.
 */
#include "signals/sources/GenerView.h"

#include <algorithm>

#include "fw/core/crt.h"
#include "fw/dlg/DDX.h"
#include "fw/dlg/DlgMessageMap.h"
#include "fw/dlg/DlgText.h"
#include "res/SignalSourcesDialogs.h"
#include "res/resource.h"
#include "schematic/PelkDoc.h"
#include "signals/dsp/WaveGenerator.h"
#include "signals/plot/PartRecord.h"
#include "signals/plot/TimePlot.h"
#include "signals/sources/SourceDialogs.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(100, 100, 100);

// The strings of a GENER slot.
enum GenerString { kName = 0, kFrequency = 1, kSampling = 2, kWave = 3, kMagnitude = 4 };

// Returns a copy, so the text stays usable after the store lock is released. A string the store
// does not give reads as empty. Callers that need several strings from the same moment must hold
// the lock across the calls.
CString SlotString(CPelkDoc& doc, int slot, int i) {
    const CString* s = doc.m_params.String(CGenerView::kKeyword, slot, i);
    return s ? *s : CString();
}

} // namespace

// --- CGenerView ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CGenerView, CMonitorView)

BEGIN_MESSAGE_MAP(CGenerView, CMonitorView)
ON_COMMAND(ID_VIEW_SCALE_CHANGE, OnScaleChange)
END_MESSAGE_MAP()

void CGenerView::GenerateWave(const CString& code, double fs, double freq, double magnitude,
                              double* out, int n) {
    // A rate, frequency or magnitude the generator refuses gives silence.
    sigdsp::GenerateWave(sigdsp::GenerWaveFromCode(code), fs, freq, magnitude, out, n);
}

void CGenerView::PlotSignal(CDC* dc, int x0, int y0, const double* data, double fs, int count,
                            double yRange, int start, double yOffset) {
    using namespace sigplot;
    DrawPlotBox(dc, x0, y0);
    for (int dy : {-50, 0, 50})
        DrawDottedLine(dc, kBlack, x0, y0 + dy, x0 + kPlotWidth, y0 + dy);
    for (int x = 100; x <= 400; x += 100)
        DrawDottedLine(dc, kGrey, x0 + x, y0 - kPlotHalfHeight, x0 + x, y0 + kPlotHalfHeight);

    // Segment i joins positions i - 1 and i (samples start + i - 1 and
    // start + i) while the later one is below count and within the data,
    // and while it lies left of the right edge (i < count).
    const double factor = 100.0 / yRange;
    // The division is done in double so that the step keeps its fraction; rounding it to whole
    // pixels would shorten or stretch the trace.
    const double dx = static_cast<double>(kPlotWidth) / count;
    // Segment i reads data[start + i - 1], so a negative start has to skip ahead: start = -5 gives
    // first = 6, which reads data[0]. The sums are 64-bit because start and count are typed by the
    // user and could overflow an int.
    const long long first = std::max<long long>(1, 1LL - start);
    // With start = 100 and count = 400 the bound is 300, so the last segment, i = 299, ends at
    // data[399]. A count of zero or less draws no segment, since the bound is then below first.
    const long long last = std::min<long long>({static_cast<long long>(count) - start,
                                                static_cast<long long>(kGenerSamples) - start,
                                                static_cast<long long>(count)});
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* old = dc->SelectObject(&blue);
    for (long long i = first; i < last; ++i) {
        // The range maps to 100 pixels: with yRange = 50 a value of 25 lies 50 pixels from the
        // centre. The offset is added after the scaling, so it counts in pixels.
        const double a = data[start + i - 1] * factor + yOffset;
        const double b = data[start + i] * factor + yOffset;
        // Screen y grows downwards, hence the subtraction that puts positive values above the
        // centre line.
        dc->MoveTo(x0 + static_cast<int>((i - 1) * dx), y0 - PlotOffset(a));
        dc->LineTo(x0 + static_cast<int>(i * dx), y0 - PlotOffset(b));
    }
    // The old pen goes back before blue is destroyed at the end of the scope, because GDI does not
    // free a pen that is still selected.
    dc->SelectObject(old);

    const double span = count / fs;
    for (int k = 0; k <= 5; ++k)
        dc->TextOut(x0 + 100 * k - 30, y0 + 115, FormatExp(k * span / 5.0 + start * span, 4, 2));
    dc->TextOut(x0 + 550, y0 + 115, CString("[s]"));
    dc->TextOut(x0 - 80, y0 - 110, FormatExp(yRange - yOffset, 4, 1));
    dc->TextOut(x0 - 80, y0 - 10, FormatExp(0.0 - yOffset, 4, 1));
    dc->TextOut(x0 - 80, y0 + 90, FormatExp(-yRange - yOffset, 4, 1));
}

void CGenerView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    CString key = doc->m_params.ResolveKey(kKeyword, "SelectedPart", CString());
    // With nothing selected the view stays on the part it last drew by name, rather than going
    // blank when the selection is cleared.
    if (key.IsEmpty()) key = m_strShownPart;
    CString frequency, sampling, wave, magnitude;
    bool named = false;
    {
        // The search and the four copies share one lock, so an OK in the dialog cannot mix old and
        // new values. Drawing happens after it is released.
        auto lock = doc->m_params.Lock();
        const int slot = doc->m_params.FindArrayEntry(kKeyword, key);
        if (slot >= 0) {
            // The search can also return a free slot, so its name is compared before the caption
            // claims the part. An empty key is excluded because it would match the empty name of a
            // free slot.
            named = !key.IsEmpty() && SlotString(*doc, slot, kName) == key;
            frequency = SlotString(*doc, slot, kFrequency);
            sampling = SlotString(*doc, slot, kSampling);
            wave = SlotString(*doc, slot, kWave);
            magnitude = SlotString(*doc, slot, kMagnitude);
        }
    }
    if (named) {
        m_strShownPart = key;
        // The literals are UTF-8 and are converted to the code page used for the drawn text; the
        // part number is appended as stored.
        pDC->TextOut(90, 20,
                     fw::Utf8ToCp932("部品名: GENER（信号発生器），部品番号: ").c_str() + key);
        pDC->TextOut(90, 40,
                     fw::Utf8ToCp932("周波数：").c_str() + frequency +
                         fw::Utf8ToCp932("，振幅：").c_str() + magnitude);
    }
    const double fs = VAtof(sampling);
    // The buffer is cleared on each drawing, so no samples of a previously shown part can remain
    // in the trace.
    std::fill(std::begin(m_samples), std::end(m_samples), 0.0);
    GenerateWave(wave, fs, VAtof(frequency), VAtof(magnitude), m_samples, kGenerSamples);
    PlotSignal(pDC, 90, 170, m_samples, fs, m_nXRange, m_dYRange, m_nXOffset, m_dYOffset);
}

void CGenerView::OnScaleChange() {
    CGenerScale dlg;
    // The X values are sample positions, not seconds: a range of 200 shows half of the 400
    // generated samples across the full width.
    dlg.m_nXRange = m_nXRange;
    dlg.m_nXOffset = m_nXOffset;
    dlg.m_dYRange = m_dYRange;
    dlg.m_dYOffset = m_dYOffset;
    if (dlg.DoModal() == IDOK) {
        m_nXRange = dlg.m_nXRange;
        m_nXOffset = dlg.m_nXOffset;
        m_dYRange = dlg.m_dYRange;
        m_dYOffset = dlg.m_dYOffset;
    }
    Invalidate(TRUE);
}

// --- CGenerPara ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGenerPara, CDialog)
ON_BN_CLICKED(IDC_GENER_SINE, OnSine)
ON_BN_CLICKED(IDC_GENER_SQUARE, OnSquare)
END_MESSAGE_MAP()

CGenerPara::CGenerPara(CWnd* pParent, CPelkDoc* doc)
    : CDialog(IDD_GENERPARA, pParent), m_pDoc(doc ? doc : SimDocument()) {}

BOOL CGenerPara::OnInitDialog() {
    CDialog::OnInitDialog();
    // OnOK uses m_pDoc without a test, so a dialog with no document must end here.
    if (!m_pDoc) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_partsNo = m_pDoc->m_params.ResolveKey(CGenerView::kKeyword, "SelectedPart", CString());
    int slot = -1;
    if (m_partsNo.IsEmpty()) {
        AfxMessageBox(kNoPartsNumberPrompt, MB_OK | MB_ICONEXCLAMATION);
    } else {
        slot = m_pDoc->m_params.FindArrayEntry(CGenerView::kKeyword, m_partsNo);
        if (slot < 0) AfxMessageBox(NoFreeRecordPrompt(m_partsNo), MB_OK | MB_ICONEXCLAMATION);
    }
    // Both refusals, no parts number and no slot, arrive here after their message and close the
    // dialog before it appears.
    if (slot < 0) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SetDlgItemText(IDC_GENER_FREQUENCY, SlotString(*m_pDoc, slot, kFrequency));
    SetDlgItemText(IDC_GENER_RATE, SlotString(*m_pDoc, slot, kSampling));
    SetDlgItemText(IDC_GENER_MAGNITUDE, SlotString(*m_pDoc, slot, kMagnitude));
    // Any code but "SIN", including the empty text of a new slot, selects square.
    const bool sine = SlotString(*m_pDoc, slot, kWave) == "SIN";
    CheckDlgButton(IDC_GENER_SINE, sine);
    CheckDlgButton(IDC_GENER_SQUARE, !sine);
    return TRUE;
}

void CGenerPara::OnSine() {
    // The two buttons exclude each other through these handlers, which act only when the clicked
    // one is now checked.
    if (IsDlgButtonChecked(IDC_GENER_SINE)) CheckDlgButton(IDC_GENER_SQUARE, 0);
}

void CGenerPara::OnSquare() {
    if (IsDlgButtonChecked(IDC_GENER_SQUARE)) CheckDlgButton(IDC_GENER_SINE, 0);
}

void CGenerPara::OnOK() {
    // The order must follow GenerString, because the loop below uses one index for both the values
    // and the slot strings.
    const CString values[] = {
        m_partsNo,
        sigsrc::DialogText(*this, IDC_GENER_FREQUENCY),
        sigsrc::DialogText(*this, IDC_GENER_RATE),
        IsDlgButtonChecked(IDC_GENER_SINE) ? "SIN" : "SQ",
        sigsrc::DialogText(*this, IDC_GENER_MAGNITUDE),
    };
    {
        // The part's slot, or the first free one, which it names.
        auto lock = m_pDoc->m_params.Lock();
        // The slot is looked up again rather than remembered from the opening, since the table may
        // have changed while the dialog was up. Writing kName claims a free slot for this part.
        const int slot = m_pDoc->m_params.FindArrayEntry(CGenerView::kKeyword, m_partsNo);
        for (int i = kName; slot >= 0 && i <= kMagnitude; ++i)
            if (CString* s = m_pDoc->m_params.String(CGenerView::kKeyword, slot, i)) *s = values[i];
    }
    CDialog::OnOK();
}

// --- CGenerScale --------------------------------------------------------------------

CGenerScale::CGenerScale(CWnd* pParent) : CDialog(IDD_GENERSCALE, pParent) {}

// One list serves both directions: members fill the boxes on opening, and the boxes fill the
// members on OK.
void CGenerScale::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GENERSCALE_XRANGE, m_nXRange);
    DDX_Text(pDX, IDC_GENERSCALE_XOFFSET, m_nXOffset);
    DDX_Text(pDX, IDC_GENERSCALE_YRANGE, m_dYRange);
    DDX_Text(pDX, IDC_GENERSCALE_YOFFSET, m_dYOffset);
}
