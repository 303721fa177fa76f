// The part type table: one row per part type keyword that has parameters in
// the store.  It drives the store's tables (record kind, string count,
// defaults), the per-type accessors (which strings GetParams copies and
// SetParams writes back) and the part file record (which strings go into
// file fields A and B and the 20 parameter slots, and the scale flag).
#pragma once

#include <cstdint>

#include "fw/core/CString.h"
#include "schematic/ParamRecords.h"

// Which part of the numeric tail the type's accessors copy and write back.
enum class NumericAccess {
    None,       // no numeric field
    All,        // every numeric field (the filter kinds)
    DelayLines, // entries 0..m of lineL and lineR, m = string 9 (DELAY)
};

// Numeric defaults beyond zero that the document gives the type's records.
enum class NumericDefaults {
    Zero,
    PassThrough, // cascade a0 = 1 in all sections
    CoeffAOnes,  // all ten direct-form feed-forward coefficients 1 (IIRFIL)
};

// The part record's scale flag for this type.
enum class ScaleFlag {
    None,
    ReadWrite, // written from bScaleSet and read back into it
    WriteOnly, // written, not read back (WAVIN)
};

constexpr int kPartSlotCount = 20;
constexpr int kRecordsPerTable = 10;
constexpr int kShowNoNumberHelpCount = 36;

struct PartType {
    int index = 0;            // position in the table, 0..kPartTypeCount-1
    const char* keyword = ""; // part type word, e.g. "BTWLPF"
    const char* stem = "";    // stem of the view class, e.g. "BtwLpf"
    RecordKind kind = RecordKind::Block;
    int stringCount = 0; // strings of the kind, or arrays of an array table
    CString defaults[kMaxRecordStrings];
    NumericDefaults numericDefaults = NumericDefaults::Zero;
    std::uint32_t getMask = 0; // bit i: GetParams copies string i
    std::uint32_t setMask = 0; // bit i: SetParams writes string i
    NumericAccess numeric = NumericAccess::None;
    bool accessorScaleFlag = false; // accessors copy and write bScaleSet
    int fileA = -1;                 // string (array) index held in file field A, or -1
    int fileB = -1;
    int slots[kPartSlotCount]; // string (array) index held in slot k, or -1
    ScaleFlag scale = ScaleFlag::None;
    int helpIndex = -1; // entry of CPelkDoc::m_bShowNoNumberHelp, or -1

    bool IsArrayTable() const { return kind == RecordKind::Arrays; }
    // True when the part file record carries anything of this type.
    bool StoresInFile() const;
};

constexpr int kPartTypeCount = 54;

// All part types in table order.
const PartType& GetPartType(int index);
// The type with exactly this keyword (case-sensitive), or null.
const PartType* FindPartType(const char* keyword);
