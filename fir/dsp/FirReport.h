// The FIR coefficient reports that Save Coefficients writes: a few header
// lines that describe the design, the quantisation line, then one line per
// tap in the chosen form.  Each function returns the file's bytes, every
// line ended with CR LF as the text-mode file had them; the caller chooses
// the file and saves.
//
// Tap lines (taps[0..ntaps-1], ntaps taken within 0..400):
//   bits 4 to 32, format 3: the fixed-point integer as 8 hex digits and a blank;
//                 format 2: the integer, "%12d";
//                 format 1: its 32 binary digits and a blank;
//                 format 0: the quantised value, "%15.11f";
//                 any other format: the unquantised value, "%15.11f";
//   other bits:   the unquantised value, "%15.11f".
// preceded by "Quantized by <bits> [bits]" when bits is 4 to 32, else
// "Quantize Off".  Strings are copied as bytes (parts numbers are CP932).
#pragma once

#include <string>
#include <string_view>

namespace firdsp {

// Window method: parts number; design name and band keyword on one line;
// "Sampling Frequency =%10.1f"; "cutoff1 =%11.2f"; "cutoff2 =%11.2f" only
// when the band keyword is exactly "BPF" or "BRF"; "Tap Count =%d";
// "Kaiser Constant =%10.6f".  fs, fc1, fc2 in Hz.
std::string WindowReport(std::string_view partsNumber, std::string_view designName,
                         std::string_view band, double fs, double fc1, double fc2, int ntaps,
                         double alpha, const double* taps, int bits, int format);

// Remez: parts number; design name and band; "Sampling Frequency = %10.1f";
// "cutoff1 = %11.2f", "cutoff2 = %11.2f", and for "BPF" and "BRF" also
// cutoff3 and cutoff4; "Tap Count = %d"; "attenuate = %8.2f" (dB);
// "ripple factor = %12.7f".
std::string RemezReport(std::string_view partsNumber, std::string_view designName,
                        std::string_view band, double fs, double fc1, double fc2, double fc3,
                        double fc4, int ntaps, double att, double rp, const double* taps, int bits,
                        int format);

// Graphic equaliser: parts number; "Graphic Equalizer"; "Sampling
// Frequency =%10.1f"; "gain0 =%10.3f" .. "gain9 =%10.3f" from gainsDb[10];
// "Tap Count =%d".
std::string GraphicEqReport(std::string_view partsNumber, double fs, const double* gainsDb,
                            int ntaps, const double* taps, int bits, int format);

// Parametric equaliser: parts number; "Parametric Equalizer"; "Sampling
// Frequency =%10.1f"; "fc0 =%15.3f [Hz]" with fs times 0.0, then fc1..fc4
// with fs times edges[0..3]; "gain0 =%10.3f" .. "gain4 =%10.3f" from
// gainsDb[5]; "Tap Count =%d".
std::string ParametricEqReport(std::string_view partsNumber, double fs, const double* gainsDb,
                               const double* edges, int ntaps, const double* taps, int bits,
                               int format);

} // namespace firdsp
