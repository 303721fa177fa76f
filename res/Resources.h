// The program's resources: menus, accelerators, the string table, the
// toolbar, cursors, icons and bitmaps.  All of them are made here, as tables
// and as pictures drawn by code.  RegisterProgramResources hands them to the
// framework at start-up; the accessors below serve the code that needs a
// resource the framework does not load by id (bitmaps, icons, panes).
#pragma once

#include <memory>
#include <span>

#include "fw/core/types.h"
#include "fw/gdi/Surface.h"
#include "fw/wnd/Host.h"
#include "fw/wnd/Menu.h"
#include "res/resource.h"

class CBitmap;

// Registers menus 128, 129, 145 and 173, accelerator table 128, toolbar 128,
// the cursors and the about and help dialogs (RegisterShellDialogs) with the
// framework, installs the string loader and the painter of the program's
// icons.  Safe to call more than once.
void RegisterProgramResources();
void RegisterShellDialogs();

// The menu table of a menu resource; empty for an id that names none.
std::span<const fw::MenuRes> ProgramMenu(UINT id);
// Accelerator table 128.
std::span<const ACCEL> ProgramAccelerators();

// The string table entry (UTF-8), or null for an id that has none.  Command
// prompts hold the status-bar text, then "\n" and the tooltip.
const char* FindProgramString(UINT id);

// Toolbar 128: the button ids in order, ID_SEPARATOR for a gap, and the
// button glyphs side by side, kToolBarImage wide each, in the order of the
// buttons without the separators.
std::span<const UINT> ProgramToolBarButtons();
constexpr int kToolBarImageWidth = 16;
constexpr int kToolBarImageHeight = 15;
std::shared_ptr<fw::Surface> ProgramToolBarBitmap();

// Status bar of the main frame: the message pane, caps lock, num lock, the
// x and y coordinate panes and the sheet zone pane.
std::span<const UINT> ProgramStatusIndicators();

// Bitmaps 157 (splash, colour) and 158 (MDI client logo, monochrome:
// black is the logo, white the background); null for other ids.  They are
// drawn on first use, so the text takes the font engine installed by then.
std::shared_ptr<fw::Surface> ProgramBitmap(UINT id);
// The same as a CBitmap (sharing the pixels); FALSE for an unknown id.
BOOL LoadProgramBitmap(CBitmap& bitmap, UINT id);

// Icons 128 (program), 129 (schematic) and 173 (monitor), and the tag frame
// shapes 139..142: 32 x 32 colour pictures with a 0/1 mask (1 = drawn).  The
// find list's icons 165..168 (part, tag, label, comment): 16 x 16 on white,
// every pixel drawn.  Null for other ids.
struct ProgramIconImage {
    fw::Surface colour;
    fw::Surface mask;
};
const ProgramIconImage* ProgramIcon(UINT id);

// The cursor image of 134, 135, 160 or 162 (an empty image for other ids).
fw::CursorImage ProgramCursor(UINT id);
