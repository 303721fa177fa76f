// Dialog 222, "Scale of Frequency Characteristics": the frequency-scale
// dialog of every filter monitor.
#pragma once

#include "fw/core/types.h"

constexpr UINT IDD_FILSCALE = 222;
constexpr UINT IDC_FILSCALE_LINEAR = 1071;
constexpr UINT IDC_FILSCALE_LOG = 1072;
constexpr UINT IDC_FILSCALE_START = 1074;
constexpr UINT IDC_FILSCALE_END = 1075;
constexpr UINT IDC_FILSCALE_RANGE = 1076;
constexpr UINT IDC_FILSCALE_OFFSET = 1077;

void RegisterFilScaleDialog();
