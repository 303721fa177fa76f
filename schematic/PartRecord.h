// The 1660-byte part record of the schematic stream, field by field.  The
// encoder cuts names and parameter strings to their fields (never inside a
// double-byte character) and refuses a file path longer than its field
// rather than cutting it; the decoder reads every field within the record.
#pragma once

#include <string>
#include <vector>

#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "schematic/PartSlots.h"
#include "schematic/SchematicLayout.h"

struct PartRecordFields {
    int layer = 0;
    CPoint pos; // relative to the stream's origin
    int rotation = 0;
    bool mirror = false;
    int block = 0;
    CString partName; // at most 15 bytes stored
    CPoint nameOffset;
    CString partNumber; // at most 7 bytes stored
    CPoint numberOffset;
    CString libName; // at most 15 bytes stored
    PartSlotValues values;
};

// Appends the record; false, with the reason in problem, when file field A
// or B would have to be cut (nothing is appended then).
bool EncodePartRecord(const PartRecordFields& f, std::vector<BYTE>& out, std::string& problem);

// Decodes a whole record (type byte included, kPartLength bytes).  False,
// with the reason in problem, when the record is short, its type byte is not
// 8 or a name length is negative.  Lengths above 15 and 7 count as 15 and 7;
// texts end at their first zero byte.
bool DecodePartRecord(SchematicLayout::ByteView rec, PartRecordFields& f, std::string& problem);
