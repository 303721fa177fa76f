// Dialog templates and pictures of the FIR filter parts and of the
// coefficient quantisation dialogs that every filter part opens.
#pragma once

#include <memory>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"

void RegisterFirDialogs();

// Parameter dialogs of the FIR parts.
constexpr UINT IDD_FIRFILPARA = 209;
constexpr UINT IDD_FIRFILFMT = 285;
constexpr UINT IDD_WINLPFPARA = 238;
constexpr UINT IDD_WINBRFPARA = 241;
constexpr UINT IDD_WINHPFPARA = 242;
constexpr UINT IDD_WINBPFPARA = 243;
constexpr UINT IDD_GRAEQPARA = 258;
constexpr UINT IDD_PARAEQPARA = 259;
constexpr UINT IDD_RMZLPFPARA = 269;
constexpr UINT IDD_RMZHPFPARA = 271;
constexpr UINT IDD_RMZBPFPARA = 275;
constexpr UINT IDD_RMZBRFPARA = 276;

// The coefficient quantisation dialogs.
constexpr UINT IDD_QTZCOEFFS = 325;     // FIR: WIN and RMZ
constexpr UINT IDD_QTZCOEFFS_EQ = 326;  // GRAEQ, PARAEQ
constexpr UINT IDD_QTZCOEFFS_FIL = 327; // FIRFIL, IIRFIL, BIQUAD8
constexpr UINT IDD_QTZCOEFFS_IIR = 328; // BTW, CHB, ICHB
constexpr UINT IDD_QTZCOEFFS_BIQ = 329; // BIQUAD
constexpr UINT IDD_QTZCOEFFS_IEQ = 330; // LOWSH, HIGHSH, PEAKING, NOTCH

// Pictures of the parameter dialogs, drawn at start-up: the tapped delay
// line of FIRFIL and the ideal response of each window-method and Remez
// band, black on white.
constexpr UINT IDB_WINLPF = 240;
constexpr UINT IDB_WINHPF = 245;
constexpr UINT IDB_WINBRF = 247;
constexpr UINT IDB_WINBPF = 248;
constexpr UINT IDB_RMZLPF = 270;
constexpr UINT IDB_RMZHPF = 272;
constexpr UINT IDB_RMZBPF = 273;
constexpr UINT IDB_RMZBRF = 274;
constexpr UINT IDB_FIRFIL = 290;

// The gain sliders and gain edits of the equaliser dialogs, band 0 first
// (PARAEQ has bands 0 to 4).
inline constexpr UINT kEqGainSliders[10] = {1080, 1099, 1101, 1103, 1105,
                                            1107, 1109, 1111, 1113, 1115};
inline constexpr UINT kEqGainEdits[10] = {1081, 1100, 1102, 1104, 1106,
                                          1108, 1110, 1112, 1114, 1116};

// The picture control of the parameter dialogs that show one.
constexpr UINT IDC_FIR_PICTURE = 1300;

// The picture of a bitmap id above, or null.  It lives as long as the
// program.
std::shared_ptr<fw::Surface> FirBitmap(UINT id);
