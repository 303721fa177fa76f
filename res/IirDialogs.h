// Dialog templates of the IIR filter parts and the pictures they show.
//
// The designed filters (Butterworth, Chebyshev and inverse Chebyshev; LPF,
// HPF, BPF, BRF) each have a parameter dialog with a sketch of the type's
// gain curve at the top left: a 170 x 140 picture in 16 colours with the
// title, a [dB] axis marked 0 and the edge level (-3 for Butterworth, -Ac
// for the Chebyshev pass-band ripple, -Aa for the inverse Chebyshev
// stop-band ripple), the red curve and the [Hz] axis marked fc (band
// types: fc1 and fc2).
#pragma once

#include <memory>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"

void RegisterIirDialogs();

// Controls of the designed filters' parameter dialogs.
constexpr UINT IDC_IIR_FS = 1065;       // sampling frequency (record string 2)
constexpr UINT IDC_IIR_FC1 = 1066;      // cut-off, or the lower band edge (string 3)
constexpr UINT IDC_IIR_FC2 = 1067;      // upper band edge of BPF and BRF (string 4)
constexpr UINT IDC_IIR_ORDER = 1070;    // order list "1st" .. "8th" (string 6)
constexpr UINT IDC_IIR_RIPPLE = 1086;   // ripple in dB (string 5)
constexpr UINT IDC_IIR_QUANTIZE = 1113; // Quantize Coefficients

// Dialogs and their pictures.
constexpr UINT IDD_BTWLPFPARA = 221;
constexpr UINT IDD_BTWHPFPARA = 230;
constexpr UINT IDD_BTWBPFPARA = 231;
constexpr UINT IDD_BTWBRFPARA = 232;
constexpr UINT IDD_CHVLPFPARA = 265;
constexpr UINT IDD_CHVHPFPARA = 266;
constexpr UINT IDD_CHVBPFPARA = 267;
constexpr UINT IDD_CHVBRFPARA = 268;
constexpr UINT IDD_ICHVLPFPARA = 295;
constexpr UINT IDD_ICHVHPFPARA = 300;
constexpr UINT IDD_ICHVBPFPARA = 301;
constexpr UINT IDD_ICHVBRFPARA = 302;

constexpr UINT IDB_BTWLPF = 225;
constexpr UINT IDB_BTWHPF = 227;
constexpr UINT IDB_BTWBPF = 228;
constexpr UINT IDB_BTWBRF = 229;
constexpr UINT IDB_CHVLPF = 260;
constexpr UINT IDB_CHVHPF = 261;
constexpr UINT IDB_CHVBPF = 262;
constexpr UINT IDB_CHVBRF = 264;
constexpr UINT IDB_ICHVLPF = 296;
constexpr UINT IDB_ICHVHPF = 297;
constexpr UINT IDB_ICHVBPF = 298;
constexpr UINT IDB_ICHVBRF = 299;

constexpr int kIirPictureWidth = 170;
constexpr int kIirPictureHeight = 140;

// The picture of a bitmap id of the IIR parts, or null.
std::shared_ptr<fw::Surface> IirBitmap(UINT id);
