// Dialog templates of the real-time audio parts: the LINEIN (107) and
// LINEOUT (108) parameter dialogs, one set of controls at two layouts.
#include "res/SignalRealtimeDialogs.h"

#include "res/SignalDialogs.h"
#include "res/TemplateKit.h"

namespace {

using namespace tk;

// Every window radio stands in a group of its own; the dialog keeps one of
// them checked.
constexpr DWORD kLoneRadio = kFirstRadio;

// Where the controls stand: the dialog's size and the left edges and rows
// that differ between the two layouts.
struct Layout {
    UINT id;
    const char* caption;
    int cx, cy;
    int label, edit, note, rate, rateUnit; // left edges of the top rows
    int group, radio, radio2, modeRadio2;  // group boxes and radio columns
    int modeTop, windowTop;                // the Mode and Window Functions boxes
    int ok;                                // left edge of OK
};

DlgTemplate LineParameters(const Layout& l) {
    const int m = l.modeTop, w = l.windowTop;
    return Make(l.id, l.caption, kArial9, l.cx, l.cy,
                {
                    Label("Sound Device", l.label, 17, 57, 13),
                    Edit(1121, l.edit, 14, 84, 14, kReadOnlyEdit),
                    Label("(Primary Sound Device is the one Windows Control Panel indicates. )",
                          l.note, 30, 137, 19),
                    Label("Sampling Frequency", l.label + 1, 55, 78, 13),
                    Edit(1065, l.rate, 52, 38, 14, kReadOnlyEdit),
                    Label("[Hz]", l.rateUnit, 55, 18, 13),
                    Group("Mode", l.group, m, 150, 27),
                    Button(1122, "Time-domain", l.group + 11, m + 9, 60, 11, kFirstRadio),
                    Button(1123, "Freq-Domain", l.modeRadio2, m + 9, 64, 11, kRadio),
                    Group("Window Functions", l.group, w, 150, 61),
                    Button(1092, "Rectangle", l.radio, w + 10, 49, 12, kLoneRadio),
                    Button(1093, "Hanning", l.radio, w + 26, 47, 11, kLoneRadio),
                    Button(1094, "Hamming", l.radio, w + 41, 47, 12, kLoneRadio),
                    Button(1095, "Blackman", l.radio2, w + 11, 47, 11, kLoneRadio),
                    Button(1096, "Blackman-Harris", l.radio2, w + 26, 71, 11, kLoneRadio),
                    Button(1097, "Bartlett", l.radio2, w + 41, 49, 11, kLoneRadio),
                    Button(IDOK, "OK", l.ok, 171, 43, 16, kDefault | WS_GROUP),
                    Button(IDCANCEL, "Cancel", 107, 171, 43, 16),
                });
}

constexpr Layout kLineIn{IDD_LINEINPARA,
                         "LINEIN Parameters",
                         187,
                         202,
                         19,
                         80,
                         26,
                         102,
                         146,
                         18,
                         28,
                         94,
                         105,
                         71,
                         103,
                         35};
constexpr Layout kLineOut{IDD_LINEOUTPARA,
                          "LINEOUT Parameters",
                          191,
                          203,
                          23,
                          84,
                          31,
                          107,
                          151,
                          20,
                          30,
                          96,
                          107,
                          72,
                          104,
                          40};

} // namespace

void RegisterSignalRealtimeDialogs() {
    fw::RegisterDialogTemplate(LineParameters(kLineIn));
    fw::RegisterDialogTemplate(LineParameters(kLineOut));
}
