// Resource and command ids of the program.  The framework's standard
// commands (ID_FILE_NEW, ID_EDIT_COPY, ID_APP_ABOUT, ID_HELP, ...) come from
// fw/wnd/Messages.h; the ids here are the program's own.
#pragma once

#include "fw/core/types.h"

// Menus, accelerators, icons and toolbars.
constexpr UINT IDR_MAINFRAME = 128; // main frame: menu, icon, accelerators, toolbar, caption
constexpr UINT IDR_PELKTYPE = 129;  // schematic document: menu, icon, document string
constexpr UINT IDR_FLOAT = 145;     // context menu of the schematic view
constexpr UINT IDR_MONITOR = 173;   // monitor frames: menu, icon

// Dialogs of the schematic editor and the analysis (the monitors' parameter
// dialogs are named with their parts).
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_SELPART = 102;
constexpr UINT IDD_SETLIB = 103;
constexpr UINT IDD_MULTI2PARA = 106;
constexpr UINT IDD_PARTATRB = 136;
constexpr UINT IDD_TAGATRB = 138;
constexpr UINT IDD_CMNTATRB = 143;
constexpr UINT IDD_LBLATRB = 144;
constexpr UINT IDD_PRINTOPT = 148;
constexpr UINT IDD_SETLAYER = 155;
constexpr UINT IDD_SETFREESIZE = 159;
constexpr UINT IDD_FIND = 163;
constexpr UINT IDD_JUMP = 164;
constexpr UINT IDD_PTTYPE = 169;
constexpr UINT IDD_ALZ = 175;
constexpr UINT IDD_CODEGEN = 283;
constexpr UINT IDD_FFTSCALE = 287; // the scale of a spectrum plot
constexpr UINT IDD_FFTPARA = 289;  // FFTMON parameters
constexpr UINT IDD_FUNCPOLYPARA = 308;
constexpr UINT IDD_FUNCSCALE = 309;
constexpr UINT IDD_FUNCABSPARA = 311;
constexpr UINT IDD_HELP = 318;
constexpr UINT IDD_DECIMPARA = 319;
constexpr UINT IDD_INTPLPARA = 320;
constexpr UINT IDD_ADDERPARA = 321;
constexpr UINT IDD_SUBTRPARA = 322;
constexpr UINT IDD_MULTIPPARA = 323;
constexpr UINT IDD_DELAYPARA = 324;
constexpr UINT IDD_QTZPARA = 331;

// Dialogs of the signal sinks.
constexpr UINT IDD_WAVOUTPARA = 207;
constexpr UINT IDD_SCOPEPARA = 215;
constexpr UINT IDD_TXTOUTPARA = 282;

// Icons of the editing dialogs: the tag frame shapes (32 x 32) and the
// kinds of object in the find list (16 x 16).
constexpr UINT IDI_TAG_RECT = 139;  // frame type 0: rectangle
constexpr UINT IDI_TAG_LEFT = 140;  // frame type 1: pointed at the left end
constexpr UINT IDI_TAG_BOTH = 141;  // frame type 3: pointed at both ends
constexpr UINT IDI_TAG_RIGHT = 142; // frame type 2: pointed at the right end
constexpr UINT IDI_FIND_PART = 165;
constexpr UINT IDI_FIND_TAG = 166;
constexpr UINT IDI_FIND_LABEL = 167;
constexpr UINT IDI_FIND_COMMENT = 168;

// Cursors.
constexpr UINT IDC_PELK_ARROW = 134; // arrow
constexpr UINT IDC_MOVE_ARROW = 135; // arrow with the MOVE tag
constexpr UINT IDC_MOVE_TAG = 160;   // the MOVE tag alone
constexpr UINT IDC_PAN_HAND = 162;   // open hand (panning)

// Bitmaps.
constexpr UINT IDB_SPLASH = 157;
constexpr UINT IDB_MDI_LOGO = 158;

// Child window ids.
constexpr UINT IDW_STATUS_BAR = 101;

// Tools of the schematic view.
constexpr UINT ID_TOOL_WIRE = 32772;
constexpr UINT ID_TOOL_BUS = 32773;
constexpr UINT ID_TOOL_DASH = 32774;
constexpr UINT ID_TOOL_JUNCTION = 32775;
constexpr UINT ID_TOOL_BUS_ENTRY = 32777;
constexpr UINT ID_TOOL_BUS_ENTRY_MIRRORED = 32778;
constexpr UINT ID_TOOL_WIRE_ENTRY = 32779;
constexpr UINT ID_TOOL_WIRE_ENTRY_MIRRORED = 32780;
constexpr UINT ID_TOOL_LABEL = 32781;
constexpr UINT ID_TOOL_TAG = 32784;
constexpr UINT ID_TOOL_COMMENT = 32785;
constexpr UINT ID_TOOL_PARTS = 32786;
constexpr UINT ID_TOOL_SELECTOR = 32787;
constexpr UINT ID_TOOL_DRAG = 32789;

// View.
constexpr UINT ID_VIEW_ZOOM_IN = 32791;
constexpr UINT ID_VIEW_ZOOM_OUT = 32792;
constexpr UINT ID_VIEW_PARTS_FRAME = 32797;
constexpr UINT ID_VIEW_GRID = 32798;
constexpr UINT ID_VIEW_REFRESH = 32808;
constexpr UINT ID_VIEW_SCALE_CHANGE = 32849;
constexpr UINT ID_VIEW_CHANNEL_SELECT = 32861;

// Edit.
constexpr UINT ID_EDIT_ATTRIBUTE = 32793;
constexpr UINT ID_EDIT_MIRROR = 32805;
constexpr UINT ID_EDIT_ROTATE = 32806;
constexpr UINT ID_EDIT_DELETE = 32807;
constexpr UINT ID_EDIT_TO_LAYER0 = 32814; // to 32821 for layer 7
constexpr UINT ID_EDIT_TO_LAYER7 = 32821;
constexpr UINT ID_EDIT_COPY_BITMAP = 32829;
constexpr UINT ID_EDIT_LOGIC_INVERSION = 32831;
constexpr UINT ID_EDIT_JUMP = 32832;
constexpr UINT ID_EDIT_OPEN_COMMENT_FILE = 32833;

// Settings.
constexpr UINT ID_SETTINGS_LIBRARY = 32794;
constexpr UINT ID_SETTINGS_COMMENT_FONT = 32795;
constexpr UINT ID_SETTINGS_SNAP_GRID = 32799;
constexpr UINT ID_SHEET_SIZE_640X400 = 32800; // sheet size codes 0 to 4: 32800 to 32804
constexpr UINT ID_SHEET_SIZE_1000X750 = 32801;
constexpr UINT ID_SHEET_SIZE_1600X1200 = 32802;
constexpr UINT ID_SHEET_SIZE_2000X1500 = 32803;
constexpr UINT ID_SHEET_SIZE_3000X2000 = 32804;
constexpr UINT ID_SHEET_SIZE_FREE = 32826;
constexpr UINT ID_SETTINGS_PARTS_PREVIEW = 32813;
constexpr UINT ID_SETTINGS_LAYER = 32822;
constexpr UINT ID_SETTINGS_CROSS_CURSOR = 32830;

// File (the program's own New, Open, Save and Save As, and the exports).
constexpr UINT ID_FILE_EXPORT_BMP = 32809;
constexpr UINT ID_FILE_EXPORT_BID = 32811;
constexpr UINT ID_FILE_PRINT_OPTION = 32812;
constexpr UINT ID_FILE_OPEN_SCHEMATIC = 32851;
constexpr UINT ID_FILE_NEW_SCHEMATIC = 32853;
constexpr UINT ID_FILE_SAVE_SCHEMATIC = 32866;
constexpr UINT ID_FILE_SAVE_AS_SCHEMATIC = 32868;

// Window.
constexpr UINT ID_WINDOW_SCHEMATIC = 32835;
constexpr UINT ID_WINDOW_OPEN_MONITOR = 32841;

// Tools of the monitors.
constexpr UINT ID_TOOLS_CODE_GEN = 32845;
constexpr UINT ID_TOOLS_PLAY_WAVE = 32847;
constexpr UINT ID_TOOLS_STOP_WAVE = 32848;
constexpr UINT ID_TOOLS_SAVE_WAVE = 32855;
constexpr UINT ID_TOOLS_SAVE_COEFFICIENTS = 32856;
constexpr UINT ID_TOOLS_SAVE_TEXT = 32857;
constexpr UINT ID_TOOLS_FFT_START = 32858;
constexpr UINT ID_TOOLS_FFT_STOP = 32859;
constexpr UINT ID_TOOLS_LINEIN_BEGIN = 32883;
constexpr UINT ID_TOOLS_LINEIN_END = 32884;
constexpr UINT ID_TOOLS_LINEOUT_BEGIN = 32885;
constexpr UINT ID_TOOLS_LINEOUT_END = 32886;
