// Ids of the parameter dialogs of the image parts (BMPIN, BMPOUT) and of
// their controls.
#pragma once

#include "fw/core/types.h"

constexpr UINT IDD_BMPINPARA = 211;
constexpr UINT IDD_BMPOUTPARA = 212;
constexpr UINT IDC_IMAGE_CHANGE = 1058; // "Change": choose the file
constexpr UINT IDC_IMAGE_PATH = 1060;   // the full path of the file
