// What the parameter dialogs and monitor commands of the signal parts share
// about the record they edit.
//
//   - A part without a parts number has no record, and neither has an
//     eleventh part of a type (every table holds ten): a dialog or command
//     for such a part says so before the user types anything, instead of
//     dropping what the user chose.
//   - A change of what the schematic file saves (a parameter, a plot scale,
//     a chosen file) marks the document modified, so closing asks to save,
//     and, where the change is a parameter change only, marks it so, so the
//     analysis still runs without a save.  A document that already holds
//     unsaved drawing changes stays marked as such: its saved netlist no
//     longer matches it.
#pragma once

#include "fw/core/CString.h"

class CPelkDoc;

// The boxes shown for a part that has no record.
extern const char* const kNoPartsNumberPrompt;
CString NoFreeRecordPrompt(const CString& partsNo);

// True when a record of the keyword's table holds partsNo (a record table,
// or the parts-number array of an array table).  Otherwise shows the box that
// says why (no parts number, or all ten records taken) and returns false.
// Call it after the accessor that claims a record for a new number.
bool HasRecordOrSaySo(CPelkDoc& doc, const char* keyword, const CString& partsNo);

// Marks the document after a change of what its file saves; paramsOnly: the
// change is a parameter change (not one of the schematic's drawing).
void MarkParametersChanged(CPelkDoc& doc, bool paramsOnly = true);
