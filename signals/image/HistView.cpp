#include "schematic/PelkDoc.h"
#include "signals/image/ImageViews.h"

IMPLEMENT_DYNCREATE(CHistView, CImageMonitorView)

void CHistView::OnDraw(CDC* pDC) {
    CPelkDoc* doc = GetDocument();
    if (!doc) return;
    // The part selected on the schematic, whatever its type: with none (or
    // with no HIST part of that number) the monitor stays empty.
    const CString key = SelectedImagePart(doc);
    if (key.IsEmpty()) return;
    CString link;
    {
        const ParamStore& store = doc->m_params;
        auto lock = store.Lock();
        const int r = store.FindRecord("HIST", key);
        if (r < 0 || r >= store.GetCount("HIST")) return;
        link = *store.String("HIST", r, kImageLinkArray);
    }
    const ImageChainRun run = EvaluateImageInput(*doc, link, m_planes);
    if (!Report(pDC, run)) return;
    sigimage::ComputeHistogram(m_planes.Red(), m_histogram, run.PixelCount());
    double bars[sigimage::kHistogramBins];
    for (int b = 0; b < sigimage::kHistogramBins; ++b)
        bars[b] = m_histogram[b] / 20.0;
    PlotGraph(pDC, 50, 130, bars, RGB(0, 0, 255));
}

IMPLEMENT_DYNCREATE(CCntrstView, CMonitorView)
