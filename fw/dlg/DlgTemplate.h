// Dialog templates as data: a dialog's caption, font, style and rectangle in
// dialog units, and its controls.  res/ registers the program's dialogs here
// by id; CDialog looks them up when it creates its window.
//
// Dialog units convert to pixels with the template font's base units: the
// average character width (from the extent of the 52 Latin letters, halved
// and rounded the way the GDI does it) and the character height.  A
// horizontal unit is a quarter of the width, a vertical one an eighth of the
// height.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fw/core/types.h"
#include "fw/dlg/DlgStyles.h"
#include "fw/gdi/GdiTypes.h"

// The kinds of control a template can hold.
enum class DlgCtl {
    Static,
    Edit,
    Button,
    ListBox,
    ComboBox,
    ListView,
    UpDown,
    Trackbar,
    ScrollBar,
    Custom, // a window class registered by name (see RegisterDialogControlClass)
};

// One control of a template.  Text is UTF-8 resource text.  x, y, cx, cy are
// dialog units, as a resource script writes them.
struct DlgItemTemplate {
    DlgCtl kind = DlgCtl::Static;
    UINT id = 0;
    std::string text;
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD style = 0;       // WS_* | the class's own style bits; WS_CHILD is implied
    std::string className; // for DlgCtl::Custom
};

// The font a dialog is laid out with.
struct DialogFont {
    int pointSize = 8;
    std::string face = "MS Sans Serif";
    int weight = 400;
    bool italic = false;
};

struct DlgTemplate {
    UINT id = 0;
    std::string caption; // UTF-8
    DialogFont font;
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::vector<DlgItemTemplate> items;

    const DlgItemTemplate* Find(UINT itemId) const;
};

namespace fw {

// A font's base units in pixels.
struct DialogBaseUnits {
    int cx = 0; // average character width
    int cy = 0; // character height
};

// Base units from measured metrics: extent52 is the width of
// "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", height the
// font's cell height.  The width is (extent52 / 26 + 1) / 2.
DialogBaseUnits BaseUnitsFromMetrics(int extent52, int height);

// Measures a dialog font: returns false when the font cannot be measured.
using DialogFontMeasurer = std::function<bool(const DialogFont& font, int& extent52, int& height)>;

// By default the font engine measures the font (at 96 dpi); a measurer set
// here replaces it.  When measuring fails, fixed base units are used: 6 x 13
// for 8 points, 6 x 12 for 9 points with a double-byte face, scaled with the
// point size otherwise.
void SetDialogFontMeasurer(DialogFontMeasurer measurer);
DialogBaseUnits GetDialogBaseUnits(const DialogFont& font);
// The LOGFONT of a dialog font at 96 dpi (height -MulDiv(points, 96, 72)).
LOGFONT DialogLogFont(const DialogFont& font);

// MulDiv: a * b / c rounded to the nearest integer, halves away from zero;
// -1 when c is 0, as the platform's function does.
int MulDiv(int a, int b, int c);

// Dialog units to pixels for one coordinate.
inline int DluToPixelX(int x, DialogBaseUnits bu) {
    return MulDiv(x, bu.cx, 4);
}
inline int DluToPixelY(int y, DialogBaseUnits bu) {
    return MulDiv(y, bu.cy, 8);
}
// Converts a rectangle held as left, top, right, bottom in dialog units.
CRect MapDialogRect(const CRect& dlu, DialogBaseUnits bu);
// Converts a template rectangle (x, y, cx, cy) to a pixel rectangle.
CRect DialogItemRect(int x, int y, int cx, int cy, DialogBaseUnits bu);

// The registry of dialog templates by id.  Registering an id again replaces
// the template.
void RegisterDialogTemplate(DlgTemplate t);
const DlgTemplate* FindDialogTemplate(UINT id);
void UnregisterDialogTemplate(UINT id);

} // namespace fw
