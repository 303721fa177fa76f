/*
 * Draws one picture per block out of a parameter record and the samples passed in. The LINEIN and
 * LINEOUT entry points write the first caption and choose a channel; DrawChannelPlot adds the
 * second caption and branches to a spectrum or a waveform. The settings are parsed from the
 * record's strings on each call, so no drawing state is kept here between blocks. The caller
 * provides the spectrum buffer, which is overwritten when a spectrum is computed.
 */
#include "signals/realtime/LineImages.h"

#include <algorithm>

#include "fw/core/crt.h"
#include "signals/dsp/AnalysisWindow.h"
#include "signals/dsp/Fft.h"
#include "signals/fft/FftPlot.h"
#include "signals/plot/TimePlot.h"

namespace lineaudio {

namespace {

constexpr int kBlock = LineInBlock::kSamples;

bool IsBlockFftSize(int n) {
    // The upper bound matters as much as the power of two: 4096 would pass as an FFT size but make
    // the transform read past the 2048 samples of the block.
    return n >= 2 && n <= kBlock && sigdsp::IsFftSize(n);
}

void DrawSpectrum(CDC* dc, const LineAudioParams& rec, const double* data, double* spectrum) {
    const CString* s = rec.str;
    const int n = VAtoi(s[2]);
    // Has to come before the window table and the FFT, which both take n as their length.
    if (!IsBlockFftSize(n)) {
        RedText(dc, 60, 50,
                "FFT Points of " + s[0] + " needs to be a power of two from 2 to 2048!!  ");
        RedText(dc, 60, 70, "Change the parameters and begin again.");
        return;
    }
    const double fs = VAtof(s[15]);
    const CString& window = s[3];
    const double* w = sigdsp::WindowTable(sigdsp::WindowFromName(window), n);
    // Fills the caller's spectrum buffer, which both the linear and the logarithmic plot below
    // then read.
    sigdsp::ComputeFft(n, data, spectrum, 0, w);
    const double dbTop = VAtof(s[8]), dbBottom = VAtof(s[9]);
    if (VAtoi(s[10]) != 0) {
        const bool confirmed = rec.bScaleSet == 1;
        const double top = confirmed ? dbTop : 150.0, bottom = confirmed ? dbBottom : 50.0;
        const double fStart = VAtof(s[6]), fEnd = VAtof(s[7]);
        fftplot::DrawSpectrumFrameLinear(dc, 70, 80, fs, 0, window, fStart, fEnd, top, bottom, 0);
        fftplot::PlotSpectrumLinear(dc, 70, 80, fs, fStart, fEnd, top, bottom, spectrum, n);
    } else {
        fftplot::DrawSpectrumFrameLog(dc, 70, 80, fs, 0, window, dbTop, dbBottom, n, 0);
        fftplot::PlotSpectrumLog(dc, 70, 80, fs, dbTop, dbBottom, spectrum, n);
    }
}

void DrawWaveform(CDC* dc, const LineAudioParams& rec, const double* data) {
    const CString* s = rec.str;
    const int frames = VAtoi(s[18]);
    if (frames < 1 || frames > kBlock) {
        RedText(dc, 60, 50, "Frames per block of " + s[0] + " needs to be from 1 to 2048!!  ");
        RedText(dc, 60, 70, "Correct the schematic and begin again.");
        return;
    }
    const double fs = VAtof(s[15]);
    // The positions across the plot may outnumber the valid samples: 0.1 s at 48000 Hz gives 4800
    // positions, while frames is at most 2048. That is why both counts are passed on.
    const int n = sigplot::SamplePosition(VAtof(s[11]), fs);
    sigplot::PlotWaveform(dc, 90, 160, fs, data, n, VAtof(s[12]), 0, 0.0, frames);
}

} // namespace

void RedText(CDC* dc, int x, int y, const CString& text) {
    dc->SetTextColor(kRed);
    dc->TextOut(x, y, text);
    dc->SetTextColor(kBlack);
}

void DrawChannelPlot(CDC* dc, const LineAudioParams& rec, const double* data, double* spectrum) {
    const CString* s = rec.str;
    const bool freq = s[5] == "freq";
    // This only labels the channel. The callers have already picked the data with the same test on
    // string 19, so the tests must change together or the caption will name the wrong side.
    CString second = s[19] == "1" ? "Showing Lch" : "Showing Rch";
    if (freq) second += ", FFT Points:" + s[2];
    dc->TextOut(60, 25, second);
    if (freq)
        DrawSpectrum(dc, rec, data, spectrum);
    else
        DrawWaveform(dc, rec, data);
}

void DrawLineInImage(CDC* dc, const LineAudioParams& rec, const LineInBlock& block,
                     double* spectrum) {
    dc->TextOut(60, 5, "Parts Name: LINEIN(Line Input), Parts Number:" + rec.str[0]);
    DrawChannelPlot(dc, rec, rec.str[19] == "1" ? block.left : block.right, spectrum);
}

void DrawLineOutImage(CDC* dc, const LineAudioParams& rec, LineOutStatus status, bool capturing,
                      const double* outL, const double* outR, double* spectrum) {
    dc->TextOut(60, 5, "Parts Name: LINEOUT(Line Output), Parts Number:" + rec.str[0]);
    // These states are handled before the check on LINEIN, so a missing parts number or an open
    // input is reported even when nothing is being captured.
    switch (status) {
    case LineOutStatus::NoPartsNumber:
        RedText(dc, 40, 50, "No Parts Number for this component!!");
        return;
    case LineOutStatus::OpenInput:
        RedText(dc, 60, 50, "Port I1 of " + rec.str[0] + " is opened");
        RedText(dc, 60, 70, "or there might be duplicated Parts Number. ");
        RedText(dc, 60, 90, "Check the schematic and save it again.");
        return;
    case LineOutStatus::Playing:
        break;
    }
    if (!capturing) {
        RedText(dc, 60, 50, "There in no signal from LINEIN.");
        RedText(dc, 60, 70, "Check if LINEIN has begun capturing.");
        return;
    }
    // The comparison is strict because -32768, the lowest 16-bit sample, has the magnitude 32768
    // and still fits. The warning does not return: the plot is drawn as well, in the black that
    // RedText restores.
    if (sigdsp::MaxAbs(kBlock, outL) > 32768.0 || sigdsp::MaxAbs(kBlock, outR) > 32768.0)
        RedText(dc, 100, 70, "This WAVE may be overflown as 16bits data. Be carefull...");
    DrawChannelPlot(dc, rec, rec.str[19] == "1" ? outL : outR, spectrum);
}

} // namespace lineaudio
