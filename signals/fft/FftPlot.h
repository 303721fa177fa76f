// The spectrum plot: a magnitude spectrum (as sigdsp::ComputeFft gives it)
// drawn in dB into a device context, over a linear or a logarithmic
// frequency axis.  The FFT monitor draws it into its off-screen bitmap; the
// real-time monitors draw it from their worker threads into off-screen
// surfaces of their own.  The functions keep no state, touch no window and
// allocate nothing but the one pen each creates, so they may run on any
// thread, each on its own device context.
//
// The plot box is kPlotWidth x kPlotHeight device units with its top-left
// corner at the origin (x0, y0): frequency runs left to right, dB from
// dbTop on the top edge down to dbBottom on the bottom edge.  A magnitude m
// lies at d = 20 log10(m) dB (0 counts as 1e-20, that is -400 dB), at the
// row y0 - y with y = trunc((d - dbTop) x 200 / (dbTop - dbBottom)) clamped
// to -200 .. 0, so values above the range sit on the top edge and values
// below it on the bottom edge.
//
// A caller draws the frame first and the trace over it, at the same origin;
// DrawSpectrum does both.  Texts use the context's current font, text colour
// and background; the trace is a solid red pen, the grid a dotted grey one,
// the box the pen selected when the frame is drawn.  Every pen selected is
// put back.
#pragma once

#include "fw/core/CString.h"
#include "fw/gdi/CDC.h"

namespace fftplot {

constexpr int kPlotWidth = 512;
constexpr int kPlotHeight = 200;
constexpr COLORREF kTraceColour = RGB(255, 0, 0);
constexpr COLORREF kGridColour = RGB(100, 100, 100);

// The frame of a linear frequency axis from fStart to fEnd Hz: the three
// frequency labels ("%4.2e" at x0 - 20, x0 + 236 and x0 + 492 on the line
// y0 + 210) and "[Hz]", "[dB]" with the top and bottom values ("%6.1f"),
// the title, ten dotted verticals 51 units apart and six dotted horizontals
// 40 units apart, and the box.
//   fs      sampling frequency in Hz (for the title's time)
//   start   index of the frame's first sample: the title shows start / fs s
//   window  "rect", "han", "ham", "black", "black-h" or "bart" (any other
//           name is the rectangular window and titled so)
//   showTime  1: the title carries the frame's time; 0: the window alone
void DrawSpectrumFrameLinear(CDC* dc, int x0, int y0, double fs, int start, const CString& window,
                             double fStart, double fEnd, double dbTop, double dbBottom,
                             int showTime);

// The frame of a logarithmic frequency axis from fs / N to fs / 2: decade
// labels from the first power of ten at or above fs / 2000, dotted verticals
// at 1 .. 9 times each decade inside the box, the dB labels, the title, six
// dotted horizontals and the box.  Nothing frequency-dependent is drawn
// unless fs is a positive finite rate and N at least 4.
void DrawSpectrumFrameLog(CDC* dc, int x0, int y0, double fs, int start, const CString& window,
                          double dbTop, double dbBottom, int N, int showTime);

// The trace over a linear axis: bins kS = N fStart / fs up to kE = N fEnd /
// fs spread over the box width, consecutive bins joined by segments, the
// first one on the left edge.  Segments with a bin outside 0 .. N-1 are left
// out; nothing is drawn when fEnd is not above fStart.  mag holds N
// magnitudes.
void PlotSpectrumLinear(CDC* dc, int x0, int y0, double fs, double fStart, double fEnd,
                        double dbTop, double dbBottom, const double* mag, int N);

// The trace over a logarithmic axis: bins 1 .. N/2 - 1 joined in one line,
// bin k at x0 + trunc(log10(k) / log10(N/2) x 512).
void PlotSpectrumLog(CDC* dc, int x0, int y0, double fs, double dbTop, double dbBottom,
                     const double* mag, int N);

// What one spectrum plot shows.
struct SpectrumScale {
    double fs = 22050;     // sampling frequency, Hz
    int start = 0;         // first sample of the frame
    CString window;        // window name, for the title
    bool logAxis = false;  // logarithmic frequency axis (fStart and fEnd unused)
    double fStart = 0;     // linear axis, Hz
    double fEnd = 11025;   // linear axis, Hz
    double dbTop = 50;     // dB at the top edge
    double dbBottom = -50; // dB at the bottom edge
    bool showTime = false; // the frame's time in the title
};

// The frame and the trace of N magnitudes at the origin.
void DrawSpectrum(CDC* dc, int x0, int y0, const SpectrumScale& scale, const double* mag, int N);

// The title of the plot for a window name.
CString SpectrumTitle(const CString& window, double seconds, bool showTime);

} // namespace fftplot
