/*
 * Keeps one replaceable function per kind of quantisation dialog and runs it on request, or shows
 * a message while its slot is empty.
 */
#include "iir/QuantizeDialogs.h"

#include "fw/dlg/MessageBox.h"

namespace {

std::function<void()>& Slot(QuantizeDialog which) {
    // Indexed by the enum's value, Iir 0 to IirEq 3, so a fifth kind needs a larger array.
    static std::function<void()> slots[4];
    return slots[static_cast<int>(which)];
}

} // namespace

void SetQuantizeDialog(QuantizeDialog which, std::function<void()> run) {
    Slot(which) = std::move(run);
}

void RunQuantizeDialog(QuantizeDialog which) {
    if (const std::function<void()>& run = Slot(which))
        run();
    else
        AfxMessageBox(kQuantizeDialogMissing, MB_OK | MB_ICONINFORMATION);
}
