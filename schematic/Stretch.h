// Stretch selection of the Drag tool: takes every object of an area so that
// moving it stretches the wires joining it to the rest of the schematic.
// Lines get only their ends inside the area marked; axis-parallel wires are
// cut at the junctions nearest the area so only the pieces up to them
// stretch; wires and junctions on the pins of parts lying partly outside the
// area follow those pins.
#pragma once

#include <functional>
#include <vector>

#include "fw/core/types.h"

class CPelkObj;
class CPelkDoc;

// The document state the operation works on.
struct StretchTarget {
    // The level lists from the base up (they own their objects).
    std::vector<std::vector<CPelkObj*>*> levels;
    int baseLevel = 0; // recorded in m_nUndoLevel as baseLevel + list index
    int editLayer = 0;
    std::vector<CPelkObj*>* selection = nullptr;    // taken objects (owned once taken)
    std::vector<CPelkObj*>* junctionPool = nullptr; // scratch, empty before and after
    std::vector<CPelkObj*>* pinObjects = nullptr;   // scratch, empty before and after
    int* selCount = nullptr;
    CRect* rcSelection = nullptr;
};

// Steps of the selection up to the working copies: returns the number of
// objects taken, or -1 when a wire piece could not be created (the pool's
// junctions are then back in their lists; wires already cut stay cut).
int StretchTakeInRect(StretchTarget& t, const CRect& area);

// The whole Drag-tool selection on the document: 0 while an edit is pending
// or when nothing was taken, -1 when memory ran out, else the number taken
// with edit state 37 (several) or 38 (one).
int StretchSelectInRect(CPelkDoc& doc, const CRect& area);
// StretchSelectInRect of the square (x - 2, y - 2, x + 2, y + 2).
int StretchSelectAtPoint(CPelkDoc& doc, CPoint p);
