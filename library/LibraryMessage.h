// Where the part library code shows its messages.  The program routes them
// to a message box; the netlist generator library supplies its own
// definition that hands them to its host.
#pragma once

#include "fw/core/types.h"

// Icon bits of a message, the values of the framework's MB_ICON* flags (the
// netlist generator uses them without the framework's window code).
constexpr UINT kMessageExclamation = 0x30;
constexpr UINT kMessageInformation = 0x40;

// Shows text with the icon bits of type.
void ShowLibraryMessage(const char* text, UINT type);
