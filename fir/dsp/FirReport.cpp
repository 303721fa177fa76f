/*
 * Builds each coefficient report as one string in memory, through a small writer whose calls can
 * be chained. Each public function fills a local Report in the order of the finished file: title
 * lines, design values, then the tap list, and hands the string out at the end. All four share the
 * tap list, so a change to its quantisation line or tap forms reaches every report.
 */
#include "fir/dsp/FirReport.h"

#include <algorithm>

#include "fir/dsp/FirStatus.h"
#include "fir/dsp/FixedPoint.h"
#include "fw/core/crt.h"

namespace firdsp {

namespace {

// One report being written: each Line() ends with CR LF.
class Report {
  public:
    Report& Text(std::string_view s) {
        m_out.append(s);
        return *this;
    }
    // "%<width>.<precision>f"
    Report& Fixed(double v, int width, int precision) {
        return Padded(VFormatFixed(v, precision).str(), width);
    }
    // "%<width>d"
    Report& Int(long long v, int width = 0) { return Padded(VFormatInt(v).str(), width); }
    // Returns nothing, unlike the other writers, so it has to be the last call of a chain.
    void Line() { m_out.append("\r\n"); }
    // Moves the text out, so the Report is spent after this call.
    std::string Take() { return std::move(m_out); }

    // For h = 0.3 with 8 bits the scale is 128 and 38.4 truncates to 38: format 3 writes 00000026
    // and a blank, format 2 writes 38 in 12 columns, and format 0 writes 38 / 128 = 0.29687500000
    // in 15 columns.
    void Taps(const double* taps, int ntaps, int bits, int format) {
        const bool on = bits >= 4 && bits <= 32;
        if (on)
            Text("Quantized by ").Int(bits).Text(" [bits]").Line();
        else
            Text("Quantize Off").Line();
        // The clamp keeps the reads within kMaxTaps values and turns a negative count into an
        // empty list.
        const int n = std::clamp(ntaps, 0, kMaxTaps);
        for (int i = 0; i < n; ++i) {
            const double h = taps[i];
            if (on && format == 3)
                Text(fixedpoint::FixedToHex(fixedpoint::ToFixedInt(h, bits)));
            else if (on && format == 2)
                Int(fixedpoint::ToFixedInt(h, bits), 12);
            else if (on && format == 1)
                Text(fixedpoint::FixedToBinary(fixedpoint::ToFixedInt(h, bits), bits));
            else if (on && format == 0)
                Fixed(fixedpoint::QuantizeValue(h, bits), 15, 11);
            else
                Fixed(h, 15, 11);
            Line();
        }
    }

  private:
    Report& Padded(const std::string& s, int width) {
        // The size is compared as an int first because width - s.size() is unsigned and would wrap
        // for a text longer than its field. Such a text is written whole, and width 0 adds no
        // blanks.
        if (static_cast<int>(s.size()) < width) m_out.append(width - s.size(), ' ');
        m_out.append(s);
        return *this;
    }
    std::string m_out;
};

// The comparison is case-sensitive, and one test serves both the second cutoff of WindowReport and
// the third and fourth of RemezReport.
bool HasUpperBand(std::string_view band) {
    return band == "BPF" || band == "BRF";
}

void Title(Report& r, std::string_view partsNumber, std::string_view designName,
           std::string_view band) {
    r.Text(partsNumber).Line();
    r.Text(designName).Text(" ").Text(band).Line();
}

void EqTitle(Report& r, std::string_view partsNumber, std::string_view name, double fs) {
    r.Text(partsNumber).Line();
    r.Text(name).Line();
    r.Text("Sampling Frequency =").Fixed(fs, 10, 1).Line();
}

} // namespace

std::string WindowReport(std::string_view partsNumber, std::string_view designName,
                         std::string_view band, double fs, double fc1, double fc2, int ntaps,
                         double alpha, const double* taps, int bits, int format) {
    Report r;
    Title(r, partsNumber, designName, band);
    r.Text("Sampling Frequency =").Fixed(fs, 10, 1).Line();
    r.Text("cutoff1 =").Fixed(fc1, 11, 2).Line();
    if (HasUpperBand(band)) r.Text("cutoff2 =").Fixed(fc2, 11, 2).Line();
    r.Text("Tap Count =").Int(ntaps).Line();
    r.Text("Kaiser Constant =").Fixed(alpha, 10, 6).Line();
    r.Taps(taps, ntaps, bits, format);
    return r.Take();
}

std::string RemezReport(std::string_view partsNumber, std::string_view designName,
                        std::string_view band, double fs, double fc1, double fc2, double fc3,
                        double fc4, int ntaps, double att, double rp, const double* taps, int bits,
                        int format) {
    Report r;
    Title(r, partsNumber, designName, band);
    // The labels here end in a blank that WindowReport's do not have, so the two headers cannot
    // share these lines without shifting the number columns.
    r.Text("Sampling Frequency = ").Fixed(fs, 10, 1).Line();
    r.Text("cutoff1 = ").Fixed(fc1, 11, 2).Line();
    r.Text("cutoff2 = ").Fixed(fc2, 11, 2).Line();
    if (HasUpperBand(band)) {
        r.Text("cutoff3 = ").Fixed(fc3, 11, 2).Line();
        r.Text("cutoff4 = ").Fixed(fc4, 11, 2).Line();
    }
    r.Text("Tap Count = ").Int(ntaps).Line();
    r.Text("attenuate = ").Fixed(att, 8, 2).Line();
    r.Text("ripple factor = ").Fixed(rp, 12, 7).Line();
    r.Taps(taps, ntaps, bits, format);
    return r.Take();
}

std::string GraphicEqReport(std::string_view partsNumber, double fs, const double* gainsDb,
                            int ntaps, const double* taps, int bits, int format) {
    Report r;
    EqTitle(r, partsNumber, "Graphic Equalizer", fs);
    for (int i = 0; i < 10; ++i)
        r.Text("gain").Int(i).Text(" =").Fixed(gainsDb[i], 10, 3).Line();
    r.Text("Tap Count =").Int(ntaps).Line();
    r.Taps(taps, ntaps, bits, format);
    return r.Take();
}

std::string ParametricEqReport(std::string_view partsNumber, double fs, const double* gainsDb,
                               const double* edges, int ntaps, const double* taps, int bits,
                               int format) {
    Report r;
    EqTitle(r, partsNumber, "Parametric Equalizer", fs);
    r.Text("fc0 =").Fixed(fs * 0.0, 15, 3).Text(" [Hz]").Line();
    // The edges are fractions of the sampling rate: 0.1 at 48000 Hz prints as 4800.000. The
    // printed number is one above the index because fc0 is the fixed lower end.
    for (int i = 0; i < 4; ++i)
        r.Text("fc").Int(i + 1).Text(" =").Fixed(fs * edges[i], 15, 3).Text(" [Hz]").Line();
    for (int i = 0; i < 5; ++i)
        r.Text("gain").Int(i).Text(" =").Fixed(gainsDb[i], 10, 3).Line();
    r.Text("Tap Count =").Int(ntaps).Line();
    r.Taps(taps, ntaps, bits, format);
    return r.Take();
}

} // namespace firdsp
