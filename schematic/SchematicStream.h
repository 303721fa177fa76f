// The schematic stream: the binary schematic file (".VL2") and the private
// clipboard data "Pelk RZ2 format data".  One header record, then one record
// per object; clipboard data adds an end record.  Coordinates are stored
// relative to an origin: (0, 0) in a file, the copy's origin in clipboard
// data.
//
//   Writing a file:      WriteSchematicFile(levelLists, header, sheetSize, ctx)
//   Writing clipboard:   WriteClipboardData(objects, rectRelativeToOrigin, origin, ctx)
//   Reading either:      ReadSchematicStream(bytes, originOrNull, ctx)
//
// The reader checks every length against the data: a bad header, an unknown
// record type, a truncated record or a length field that contradicts the
// record is refused with a message, and the objects read before the fault
// are handed back with it.  What to do with them is the document's choice.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "schematic/SchematicLayout.h"

class CPelkObj;
class PartSlotStore;

// Name of the private clipboard format that carries clipboard data.
constexpr char kClipboardFormatName[] = "Pelk RZ2 format data";

class PelkPartEntry;

// The header record's contents.
struct SchematicHeader {
    int sheetCode = 0; // 0..4 a preset sheet, 255 free size (clipboard data: always 255)
    // File: (0, 0, free width, free height), width and height 0 for a preset.
    // Clipboard: the copied rectangle relative to the copy's origin.
    CRect rect;
    WORD layerMask = 0xFF; // visible layers, bit n = layer n (file only)
    WORD editLayer = 0;    // file only
};

// What record writers and readers use besides the bytes: the parameter store
// (part records carry the parameters of their part), the library lookup
// (part records name their library part) and the messages collected.
struct StreamContext {
    // Parameter store of the document; null: parts carry no parameters.
    PartSlotStore* store = nullptr;
    // Library part by name across the loaded libraries (first hit in
    // library order), or null.  Unset: every library part is missing.
    std::function<const PelkPartEntry*(const char* name)> findPart;

    // Library part names that records named and no library holds, each once
    // per read (cleared at the start of each read).
    std::vector<CString> missingPartWords;
    // "Libraries do not have Component "NAME". , " once per missing name.
    CString missingPartsText;
    // Messages of the last write or read: refusals and warnings.
    std::vector<std::string> problems;

    // Records a missing library part name (once per read).
    void NoteMissingPart(const CString& name);
};

struct StreamWriteResult {
    bool ok = false; // false: a record could not be written (see problems)
    std::vector<BYTE> bytes;
};

struct StreamReadResult {
    // true when the stream ended normally (end of the data, or an end record
    // that in a file is the last byte); false when it was refused or broken
    // off: objects holds what was read before the fault and the context's
    // problems say why.
    bool ok = false;
    bool headerRead = false;
    // The header as stored, except that for a file the layer mask is its low
    // byte and an edit layer outside 0..8 or not visible in the mask gives
    // edit layer 0 with mask 0xFF.
    SchematicHeader header;
    std::vector<std::unique_ptr<CPelkObj>> objects;
    // Offset of the first byte not consumed (the faulty record's type byte
    // after a refusal).
    std::size_t consumed = 0;
};

// The 60-byte header record of a file (clipboard = false: sheet code, free
// size, layers) or of clipboard data (clipboard = true: code 255 and the
// rectangle; layer fields reserved).
std::vector<BYTE> EncodeSchematicHeader(const SchematicHeader& header, bool clipboard);

// Appends the records of the objects in list order.  Objects flagged
// 0x80000 (deleted, kept for undo) are skipped; so are, when sheetInner is
// given, objects whose area hit test against it is 0.  With origin null the
// coordinates are stored as they are, else relative to the origin.  False
// when a record could not be written; ctx.problems says why.
bool WriteObjectRecords(const std::vector<CPelkObj*>& objects, const CPoint* origin,
                        const CRect* sheetInner, StreamContext& ctx, std::vector<BYTE>& out);

// A schematic file: the header, then the lists (oldest undo level first) with
// objects outside the sheet's inner rectangle (10, 10, width - 10,
// height - 10) left out.
StreamWriteResult WriteSchematicFile(const std::vector<const std::vector<CPelkObj*>*>& levelLists,
                                     const SchematicHeader& header, CSize sheetSize,
                                     StreamContext& ctx);

// Clipboard data: the header (code 255, rect relative to origin), the
// objects relative to the origin with no sheet filter, then the end record.
StreamWriteResult WriteClipboardData(const std::vector<CPelkObj*>& objects, const CRect& rect,
                                     CPoint origin, StreamContext& ctx);

// Reads a file (origin null) or clipboard data to paste at *origin.  A part
// whose library part is missing is dropped (its name noted in ctx).
StreamReadResult ReadSchematicStream(SchematicLayout::ByteView data, const CPoint* origin,
                                     StreamContext& ctx);

// Creates the object for a record type byte (junction ... comment), or null
// for a type that is not an object record.
std::unique_ptr<CPelkObj> CreateObjectForRecord(int type);

// Plain-text paste: one object per line of text, the first at the paste
// point, each next one a line step lower.  kind 4 makes net labels, 5 tags
// (10 bytes a line, 10 units apart; lines with double-byte text are
// skipped), any other value comments (63 bytes, 20 units apart, comment
// font).  A line ends at CR (LF is skipped); a NUL byte or the end of the
// data ends the paste after that line; tabs become blanks; empty lines are
// skipped without advancing.  Objects go to editLayer when it is 0..15.
struct TextPasteResult {
    std::vector<std::unique_ptr<CPelkObj>> objects;
    CRect rect; // union of the objects' bounding rectangles
};
TextPasteResult ReadTextPaste(SchematicLayout::ByteView text, int kind, CPoint at, int editLayer);
