// Dialog templates of the FFT monitor: its parameters (289) and the scale of
// a spectrum plot (287), which the line monitors' frequency plots share.
#include "res/SignalDialogs.h"
#include "res/TemplateKit.h"
#include "res/resource.h"

namespace {

using namespace tk;

// Every radio of the parameter dialog stands in a group of its own; the
// dialog keeps one of each set checked.
constexpr DWORD kLoneRadio = kFirstRadio;

// The boxes are stacked with gaps of 6: Magnitude ends at 13 + 50 = 63 and Frequency starts at 69,
// ends at 123, and X-axis starts at 129. A box that grows must push down everything below it,
// including the buttons at 167.
DlgTemplate FftScale() {
    // Linear opens a radio group and Log joins it, so the two must stay next to each other.
    // WS_GROUP on OK ends that group, which keeps the arrow keys from running on into the buttons.
    // The hidden edit clears just the WS_VISIBLE bit and keeps the rest of the edit style.
    return Make(IDD_FFTSCALE, "FFT Scale", kArial9, 163, 198,
                {
                    Group("Magnitude", 13, 13, 133, 50),
                    Label("Top", 43, 26, 21, 12),
                    Edit(1111, 69, 24, 31, 12),
                    Label("[dB]", 105, 28, 18, 13),
                    Label("Bottom", 37, 43, 27, 12),
                    Edit(1112, 69, 41, 31, 12),
                    Label("[dB]", 105, 43, 18, 13),
                    Group("Frequency", 13, 69, 133, 54),
                    Label("Start Freqency", 23, 87, 53, 13),
                    Edit(1074, 77, 84, 35, 13),
                    Label("[Hz]", 117, 88, 18, 12),
                    Label("End Frequency", 22, 103, 54, 13),
                    Edit(1075, 77, 100, 35, 13),
                    Label("[Hz]", 117, 104, 18, 12),
                    Group("X-axis", 13, 129, 133, 31),
                    Button(1071, "Linear", 37, 141, 44, 13, kFirstRadio),
                    Button(1072, "Log", 95, 141, 34, 13, kRadio),
                    Button(IDOK, "OK", 21, 167, 50, 14, kDefault | WS_GROUP),
                    Button(IDCANCEL, "Cancel", 90, 167, 50, 14),
                    // Bound to nothing, never shown.
                    Edit(1076, 147, 178, 9, 13, kEdit & ~WS_VISIBLE),
                });
}

// Windows links radios only within one group, so the grouping here ties neither the modes nor the
// window functions together. A radio added to either set therefore needs the dialog's code to know
// of it.
DlgTemplate FftPara() {
    // CBS_DROPDOWNLIST allows a choice from the list but no typed text. The template supplies no
    // entries, so they have to be added at run time.
    constexpr DWORD kList = kTab | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The combo box height of 69 covers the opened list, not just the closed field. It reaches
    // from 13 to 82, across the Start Point row at 55, but hides that row only while the list is
    // down. The window function radios stand 15 apart, from 94 to 169; the last one ends at 180,
    // inside the box that ends at 187, so a seventh would need a taller box.
    return Make(IDD_FFTPARA, "FFTMON Parameters", kArial9, 219, 203,
                {
                    Group("Mode", 17, 13, 67, 53),
                    Button(1103, "Normal", 27, 25, 42, 13, kLoneRadio),
                    Button(1104, "Pin Point", 27, 44, 46, 13, kLoneRadio),
                    // The spectrogram is not offered: the radio stays hidden.
                    Button(1105, "Spectrogram", 154, 77, 58, 13, kLoneRadio & ~WS_VISIBLE),
                    Label("FFT Points", 99, 16, 44, 13),
                    Item(DlgCtl::ComboBox, 1070, "", 151, 13, 42, 69, kList),
                    Label("Sampling Freq", 99, 36, 53, 13),
                    Edit(1065, 155, 33, 33, 14, kReadOnlyEdit),
                    Label("[Hz]", 191, 38, 19, 12),
                    Label("Start Point", 98, 59, 40, 15),
                    Edit(1106, 141, 55, 31, 15),
                    Label("[s]", 175, 61, 17, 11),
                    Group("Window Functions", 17, 80, 120, 107),
                    Button(1092, "None (Rectangle)", 35, 94, 79, 12, kLoneRadio),
                    Button(1093, "Hanning", 35, 109, 79, 11, kLoneRadio),
                    Button(1094, "Hamming", 35, 124, 79, 12, kLoneRadio),
                    Button(1095, "Blackman", 35, 139, 79, 11, kLoneRadio),
                    Button(1096, "Blackman-Harris", 35, 154, 79, 11, kLoneRadio),
                    Button(1097, "Bartlett", 35, 169, 79, 11, kLoneRadio),
                    // A slider with no function, never shown.
                    Item(DlgCtl::Trackbar, 1099, "", 167, 163, 28, 12, WS_TABSTOP),
                    Button(IDOK, "OK", 153, 104, 48, 14, kDefault | WS_GROUP),
                    Button(IDCANCEL, "Cancel", 153, 137, 48, 14),
                });
}

} // namespace

void RegisterSignalFftDialogs() {
    // The template carries its own id, so no separate key is passed.
    fw::RegisterDialogTemplate(FftScale());
    fw::RegisterDialogTemplate(FftPara());
}
