// The contract between the part file record and the parameter store: which
// record strings a part record carries, as plain strings.  The part record
// code (PartRecord, CPelkPart) encodes and decodes the bytes; the store
// decides which record of which table the strings come from or go to.
#pragma once

#include "fw/core/CString.h"

// The strings of one part's file record, before encoding / after decoding.
// fileA is file field A (at most 99 bytes), fileB file field B (at most 399
// bytes), slots[k] parameter slot k (at most 29 bytes; slot 19 is reserved
// and always empty), scaleFlag the record's scale flag (the low 16 bits of
// the record's bScaleSet for the source and sink types, else 0).  The store
// fills the strings uncut: cutting to the field widths (without splitting a
// double-byte character) and reporting over-long paths is the encoder's job.
struct PartSlotValues {
    CString fileA;
    CString fileB;
    CString slots[20];
    int scaleFlag = 0;
};

// What the part record code needs of the parameter store.  ParamStore
// (schematic/ParamStore.h) implements it; tests may supply their own.
class PartSlotStore {
  public:
    virtual ~PartSlotStore() = default;

    // Fills out with what the part record of the part (keyword = part type
    // word, partsNo = its parts number) carries: the strings of the record
    // holding partsNo or, when no record holds it, of the table's first free
    // record (string 0 empty), or with none free the type's defaults.
    // Returns false, with out left all empty, when the type stores nothing in
    // the file (GENER, CNTRST, HIST, a keyword that is not a part type).
    virtual bool ExportSlots(const char* keyword, const char* partsNo,
                             PartSlotValues& out) const = 0;

    // Puts the strings of a part record that was read back into the store,
    // bound by parts number, never to the k-th record: the record that holds
    // partsNo keeps it, a number no record holds claims a free record, and a
    // record claimed by another part is never overwritten.  Strings that the
    // record does not carry stay as the store had them; WAVIN's scale flag is
    // written but not read back.  Also counts the part in its type's table,
    // at most 10 (CNTRST and HIST are counted though they store nothing).
    // When a whole schematic is read, the document brackets the reading with
    // the store's BeginRebind / EndRebind, so that records whose parts are
    // gone are freed before new numbers claim records.
    virtual void ImportSlots(const char* keyword, const char* partsNo,
                             const PartSlotValues& in) = 0;

    // For each record position r = 0..9: 1 when string 0 of record r (or
    // entry r of the parts-number array) of at least one table equals partsNo.
    // 0 when no table holds it; at most 10.
    virtual int IsPartsNumberUsed(const char* partsNo) const = 0;
};
