// Dialog templates and pictures of the coefficient IIR parts (BIQUAD,
// BIQUAD8, IIRFIL, with the two coefficient-file format help dialogs) and
// of the equalisers (LOWSH, HIGHSH, PEAKING, NOTCH).
#pragma once

#include <memory>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"

void RegisterIirCoefDialogs();

constexpr UINT IDD_IIRFILPARA = 208;
constexpr UINT IDD_BIQUADPARA = 237;
constexpr UINT IDD_LOWSHPARA = 249;
constexpr UINT IDD_HIGHSHPARA = 251;
constexpr UINT IDD_PEAKINGPARA = 254;
constexpr UINT IDD_NOTCHPARA = 256;
constexpr UINT IDD_BIQUAD8PARA = 277;
constexpr UINT IDD_IIRFILFMT = 284;
constexpr UINT IDD_BIQUAD8FMT = 316;

// The controls of those dialogs.
constexpr UINT IDC_COEF_A0 = 1057;
constexpr UINT IDC_COEF_A1 = 1058;
constexpr UINT IDC_COEF_A2 = 1059;
constexpr UINT IDC_COEF_B1 = 1060;
constexpr UINT IDC_COEF_B2 = 1061;
constexpr UINT IDC_COEF_CHANGE = 1058;   // Change Coefficients
constexpr UINT IDC_COEF_HELP = 1059;     // Help
constexpr UINT IDC_COEF_FILENAME = 1060; // the coefficient file's name
constexpr UINT IDC_COEF_FS = 1065;
constexpr UINT IDC_COEF_FC = 1066;
constexpr UINT IDC_COEF_GAIN = 1079;
constexpr UINT IDC_COEF_SLOPE = 1080;
constexpr UINT IDC_COEF_EXAMPLE = 1100; // the format help's example file
constexpr UINT IDC_COEF_Q = 1101;
constexpr UINT IDC_COEF_QUANTIZE = 1113;

// The dialogs' pictures, drawn by code:
//   313 BIQUAD, 244 x 165, monochrome: H(z) and the direct-form section;
//   315 BIQUAD8, 455 x 173, monochrome: H1(z) ... H8(z) and the chain;
//   292 IIRFIL, 300 x 170, monochrome: the ninth-order direct form;
//   250, 253, 255, 257: LOWSH, HIGHSH, PEAKING, NOTCH, 170 x 140 in colour:
//   the type's gain over frequency with its marks.
constexpr UINT IDB_IIRFIL = 292;
constexpr UINT IDB_BIQUAD = 313;
constexpr UINT IDB_BIQUAD8 = 315;
constexpr UINT IDB_LOWSH = 250;
constexpr UINT IDB_HIGHSH = 253;
constexpr UINT IDB_PEAKING = 255;
constexpr UINT IDB_NOTCH = 257;

// The picture of one of those ids (made once), or null.
std::shared_ptr<fw::Surface> IirCoefBitmap(UINT id);
