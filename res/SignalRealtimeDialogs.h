// Dialog ids of the real-time audio parts (LINEIN, LINEOUT); the templates
// are in SignalRealtimeDialogs.cpp.
#pragma once

#include "fw/core/types.h"

// "LINEIN Parameters" and "LINEOUT Parameters": the same controls.
constexpr UINT IDD_LINEINPARA = 107;
constexpr UINT IDD_LINEOUTPARA = 108;
