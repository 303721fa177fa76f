/*
 * Describes the dialog that takes a linear or logarithmic frequency axis with its start and end,
 * plus the offset and range of the gain axis, and registers it under its id.
 */
#include "res/FilScaleDialog.h"

#include "res/TemplateKit.h"

using namespace tk;

// The offset edit comes before the range edit on screen and in tab order, although its id is the
// higher one, 1077 against 1076.
void RegisterFilScaleDialog() {
    fw::RegisterDialogTemplate(Make(
        IDD_FILSCALE, "Scale of Frequency Characteristics", kArial9, 200, 118,
        {
            Group("Frequency", 7, 7, 120, 66),
            Item(DlgCtl::Button, IDC_FILSCALE_LINEAR, "Linear Scale", 15, 18, 55, 10, kFirstRadio),
            Item(DlgCtl::Button, IDC_FILSCALE_LOG, "Log Scale", 72, 18, 50, 10, kRadio),
            Label("Start", 15, 36, 22),
            Edit(IDC_FILSCALE_START, 40, 34, 60, 12),
            Label("[Hz]", 104, 36, 18),
            Label("End", 15, 54, 22),
            Edit(IDC_FILSCALE_END, 40, 52, 60, 12),
            Label("[Hz]", 104, 54, 18),
            Group("Gain", 7, 77, 120, 34),
            Label("Offset", 15, 92, 24),
            Edit(IDC_FILSCALE_OFFSET, 40, 90, 28, 12),
            Label("Range", 72, 92, 22),
            Edit(IDC_FILSCALE_RANGE, 95, 90, 28, 12),
            Button(IDOK, "OK", 140, 10, 50, 14, kDefault),
            Button(IDCANCEL, "Cancel", 140, 30, 50, 14),
        }));
}
