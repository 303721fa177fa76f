// The netlist generator library libQuorGenNet.so: what a host program
// calls.  The host loads the library, may hand it a message hook, calls
// CreateNetList once and unloads it again; nothing survives between calls.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Shows a message box for the generator and returns the button pressed.
// type holds the icon bits (0x30 exclamation, 0x40 information); text is
// CP932 bytes.  Without a hook the messages go to standard error.
typedef int (*QuorGenNetMessageHook)(const char* text, unsigned int type);
void QuorGenNetSetMessageHook(QuorGenNetMessageHook hook);

// Turns the saved schematic at schematicPath into the netlist at
// netlistPath.  useIni: take the library list from section "LIBRARY" of
// VELMORA.INI (beside the schematic, else beside the host program), or,
// when 0, from the per-user settings file.  usePowerSymbolLibrary: the
// entries of a library titled PWRSYM are power symbols.  csvMode: write the
// CSV form.  Returns 1 when the netlist was written, 0 on any failure (a
// message says why, and any earlier netlist file is left as it was).
int CreateNetList(const char* schematicPath, const char* netlistPath, int useIni,
                  int usePowerSymbolLibrary, int csvMode);

#ifdef __cplusplus
}
#endif
