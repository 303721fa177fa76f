// Dialog templates of the schematic editor's editing dialogs: tag (138),
// comment (143) and label (144) attributes, the layer dialog (155), the free
// sheet size (159), find (163), jump (164), the paste-type choice (169) and
// the code generator's language choice (283), with the ids of their
// controls.
#pragma once

#include "fw/core/types.h"

// Tag attributes (138).
constexpr UINT IDC_TAG_TEXT = 1006;
constexpr UINT IDC_TAG_FRAME0 = 1008; // .. 1011: frame types 0..3
constexpr UINT IDC_TAG_FRAME3 = 1011;
// Comment attributes (143).
constexpr UINT IDC_CMNT_TEXT = 1012;
constexpr UINT IDC_CMNT_FONT = 1013; // "use RZ font", never shown
// Label attributes (144).
constexpr UINT IDC_LBL_TEXT = 1014;
// Free sheet size (159).
constexpr UINT IDC_SIZE_X = 1034;
constexpr UINT IDC_SIZE_Y = 1035;
constexpr UINT IDC_SIZE_LIST = 1048;
constexpr UINT IDC_SIZE_ADD = 1049;
constexpr UINT IDC_SIZE_DELETE = 1050;
// Find (163).
constexpr UINT IDC_FIND_TEXT = 1035;
constexpr UINT IDC_FIND_TAG = 1036;
constexpr UINT IDC_FIND_LABEL = 1037;
constexpr UINT IDC_FIND_COMMENT = 1038;
constexpr UINT IDC_FIND_PARTNUM = 1039;
constexpr UINT IDC_FIND_PARTVAL = 1040;
constexpr UINT IDC_FIND_LIBNAME = 1041;
constexpr UINT IDC_FIND_COMPLETE = 1042;
constexpr UINT IDC_FIND_LIST = 1043;
// Jump (164).
constexpr UINT IDC_JUMP_X = 1044;
constexpr UINT IDC_JUMP_Y = 1045;
// Paste type (169).
constexpr UINT IDC_PASTE_TAG = 1045;
constexpr UINT IDC_PASTE_LABEL = 1046;
constexpr UINT IDC_PASTE_COMMENT = 1047;
// Layers (155).
constexpr UINT IDC_LAYER_SHOW0 = 1050; // .. 1057
constexpr UINT IDC_LAYER_EDIT0 = 1070; // .. 1077
constexpr UINT IDC_LAYER_HIGHLIGHT = 1024;
// Code generator (283).
constexpr UINT IDC_CODEGEN_VHDL = 1090;
constexpr UINT IDC_CODEGEN_C = 1091;

// Registers the nine templates with the framework.  Safe to call again.
void RegisterEditDialogs();
