/*
 * Shows library messages through AfxMessageBox; the assertion lets icon bits pass unconverted.
 */
#include "fw/dlg/MessageBox.h"
#include "library/LibraryMessage.h"

static_assert(kMessageExclamation == MB_ICONEXCLAMATION && kMessageInformation == MB_ICONINFORMATION);

void ShowLibraryMessage(const char* text, UINT type) { AfxMessageBox(text, type); }
