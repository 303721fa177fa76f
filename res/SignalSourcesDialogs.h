// Dialog and control ids of the signal sources' dialogs (SIGGEN, GENER,
// TXTIN, WAVIN) and of the time-domain scale dialog every time-domain
// monitor shares; the templates are in SignalSourcesDialogs.cpp.
#pragma once

#include "fw/core/types.h"

// Scale Change of the time-domain plot ("Scale Change").
constexpr UINT IDD_WAVSCALE = 236;
constexpr UINT IDC_WAVSCALE_YRANGE = 1063;
constexpr UINT IDC_WAVSCALE_YOFFSET = 1066;
constexpr UINT IDC_WAVSCALE_XRANGE = 1067;
constexpr UINT IDC_WAVSCALE_XOFFSET = 1068;
