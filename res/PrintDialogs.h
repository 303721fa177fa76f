// The print options dialog (148): its template and the ids of its controls.
#pragma once

#include "fw/core/types.h"

constexpr UINT IDC_PRINT_SHEET_FRAME = 1022; // check box: print the sheet border
constexpr UINT IDC_PRINT_PART_NUMBER = 1024; // check box: print parts numbers
constexpr UINT IDC_PRINT_AUTO_RES = 1025;    // check box: automatic resolution
constexpr UINT IDC_PRINT_RES = 1026;         // edit: the resolution, 50..300
constexpr UINT IDC_PRINT_PART_NAME = 1027;   // check box: print part names
constexpr UINT IDC_PRINT_COMPAT = 1028;      // check box: one-transfer page output

// Registers the template of dialog 148 with the framework.
void RegisterPrintDialogs();
