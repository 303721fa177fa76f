/*
 * Turns lists of schematic objects into a byte stream and back, for files and for the clipboard,
 * and makes objects from pasted plain text. Both writers put a 60-byte header first, then let each
 * object append its own record. The reader checks the header, creates an object from each type
 * byte and has it read the rest of its record. For the reader a null origin means a file and a
 * given one means clipboard data, which changes the layer and end rules. Writers and reader clear
 * the problem list in the StreamContext when they start.
 */
#include "schematic/SchematicStream.h"

#include <cstdio>

#include "fw/core/cp932.h"

#include "schematic/PelkComment.h"
#include "schematic/PelkEntry.h"
#include "schematic/PelkJunc.h"
#include "schematic/PelkLabel.h"
#include "schematic/PelkLine.h"
#include "schematic/PelkPart.h"
#include "schematic/PelkTag.h"
#include "schematic/RectUtil.h"

using namespace SchematicLayout;

void StreamContext::NoteMissingPart(const CString& name) {
    // A name is reported once, however many placed parts need it.
    for (const CString& w : missingPartWords)
        if (w == name) return;
    missingPartWords.push_back(name);
    missingPartsText += "Libraries do not have Component \"" + name + "\". ";
    missingPartsText += ", ";
}

std::vector<BYTE> EncodeSchematicHeader(const SchematicHeader& h, bool clipboard) {
    // The zero fill supplies what is not set below, including the NUL at offset 21 that ReadHeader
    // insists on.
    std::vector<BYTE> out(kHeaderLength, 0);
    ByteFill rec(out);
    rec.U8(0, kRecHeader);
    rec.U8(kHdrBlank, 0x20);
    rec.Bytes(kHdrMagic, kMagic, kMagicLength);
    rec.U8(kHdrMagicEof, 0x1A);
    if (clipboard) {
        rec.U8(kHdrSheetCode, kSheetFree);
        rec.I16(kHdrLeft, h.rect.left);
        rec.I16(kHdrTop, h.rect.top);
        rec.I16(kHdrRight, h.rect.right);
        rec.I16(kHdrBottom, h.rect.bottom);
    } else {
        rec.U8(kHdrSheetCode, static_cast<BYTE>(h.sheetCode));
        // Preset sheets leave right and bottom at 0, because their size follows from the code.
        if (h.sheetCode == kSheetFree) {
            rec.I16(kHdrRight, h.rect.right);
            rec.I16(kHdrBottom, h.rect.bottom);
        }
        rec.U16(kHdrLayerMask, h.layerMask);
        rec.U16(kHdrEditLayer, h.editLayer);
    }
    return out;
}

// Appends records in list order. A failure stops at once and leaves the earlier records in out, so
// the bytes are usable only when this returns true.
bool WriteObjectRecords(const std::vector<CPelkObj*>& objects, const CPoint* origin,
                        const CRect* sheetInner, StreamContext& ctx, std::vector<BYTE>& out) {
    for (const CPelkObj* obj : objects) {
        if (!obj || (obj->m_nFlags & kPelkDeleted)) continue;
        if (sheetInner && obj->HitTestRect(*sheetInner) == 0)
            continue; // wholly in the sheet margin or off the sheet
        if (!obj->WriteRecord(out, origin, ctx)) return false;
    }
    return true;
}

StreamWriteResult WriteSchematicFile(const std::vector<const std::vector<CPelkObj*>*>& levelLists,
                                     const SchematicHeader& header, CSize sheetSize,
                                     StreamContext& ctx) {
    StreamWriteResult r;
    ctx.problems.clear();
    r.bytes = EncodeSchematicHeader(header, false);
    // A 640 by 400 sheet gives 10, 10 to 630, 390. For a tag, whose hit test includes edges,
    // ending at x = 10 is enough to be saved, while ending at x = 9 leaves it out of the file.
    const CRect inner(10, 10, sheetSize.cx - 10, sheetSize.cy - 10);
    for (const std::vector<CPelkObj*>* list : levelLists) {
        if (list && !WriteObjectRecords(*list, nullptr, &inner, ctx, r.bytes)) return r;
    }
    // No end record is written: the reader accepts the end of the data after a complete record.
    r.ok = true;
    return r;
}

StreamWriteResult WriteClipboardData(const std::vector<CPelkObj*>& objects, const CRect& rect,
                                     CPoint origin, StreamContext& ctx) {
    StreamWriteResult r;
    ctx.problems.clear();
    SchematicHeader h;
    h.sheetCode = kSheetFree;
    h.rect = rect;
    r.bytes = EncodeSchematicHeader(h, true);
    if (!WriteObjectRecords(objects, &origin, nullptr, ctx, r.bytes)) return r;
    // The end record lets the reader stop here even if the clipboard block is longer than the
    // data.
    r.bytes.push_back(kRecEnd);
    r.ok = true;
    return r;
}

// Header and end records have no object and give null like unknown types, so the caller must
// handle those two first.
std::unique_ptr<CPelkObj> CreateObjectForRecord(int type) {
    switch (type) {
    case kRecJunction:
        return std::make_unique<CPelkJunc>();
    case kRecEntry:
        return std::make_unique<CPelkEntry>();
    case kRecBus:
        return std::make_unique<CPelkBus>();
    case kRecWire:
        return std::make_unique<CPelkWire>();
    case kRecDash:
        return std::make_unique<CPelkDash>();
    case kRecLabel:
        return std::make_unique<CPelkLabel>();
    case kRecTag:
        return std::make_unique<CPelkTag>();
    case kRecPart:
        return std::make_unique<CPelkPart>();
    case kRecComment:
        return std::make_unique<CPelkComment>();
    default:
        return nullptr;
    }
}

namespace {
bool ReadHeader(ByteCursor& in, bool file, StreamReadResult& r, StreamContext& ctx) {
    ByteView h;
    // A failed Take consumes nothing, so Remaining still tells the full size in the message.
    if (!in.Take(kHeaderLength, h)) {
        ctx.problems.push_back("The schematic data is too short to hold its header (" +
                               std::to_string(in.Remaining()) + " of 60 bytes).");
        return false;
    }
    std::uint8_t type = 0, eof = 0xFF, nul = 0xFF, code = 0;
    h.U8(0, type);
    if (type != kRecHeader) {
        char msg[96];
        std::snprintf(msg, sizeof msg, "This is not schematic data: it begins with byte %u, not 9.",
                      static_cast<unsigned>(type));
        ctx.problems.emplace_back(msg);
        return false;
    }
    std::string magic;
    h.Bytes(kHdrMagic, kMagicLength, magic);
    h.U8(kHdrMagicEof, eof);
    h.U8(kHdrMagicNul, nul);
    if (magic != kMagic || eof != 0x1A || nul != 0) {
        ctx.problems.emplace_back("This is not schematic data: its signature is not "
                                  "\"RZ DATA FILE $0001\".");
        return false;
    }
    std::int16_t l = 0, t = 0, rt = 0, b = 0;
    std::uint16_t mask = 0, edit = 0;
    h.U8(kHdrSheetCode, code);
    h.I16(kHdrLeft, l);
    h.I16(kHdrTop, t);
    h.I16(kHdrRight, rt);
    h.I16(kHdrBottom, b);
    h.U16(kHdrLayerMask, mask);
    h.U16(kHdrEditLayer, edit);
    r.header.sheetCode = code;
    r.header.rect = CRect(l, t, rt, b);
    r.header.layerMask = mask;
    r.header.editLayer = edit;
    if (file) {
        // The mask keeps 8 layers; an edit layer that is not shown falls back
        // to layer 0 with every layer visible.
        r.header.layerMask = mask & 0xFF;
        // The first test also keeps the shift count small. With mask 0x05, edit layer 3 is hidden
        // and the result is layer 0 with mask 0xFF; with mask 0x0A it stays 3. Clipboard headers
        // keep their raw values.
        if (edit > 8 || !(r.header.layerMask & (1u << edit))) {
            r.header.editLayer = 0;
            r.header.layerMask = 0xFF;
        }
    }
    r.headerRead = true;
    return true;
}
} // namespace

// On failure the objects read so far remain in the result, so callers must look at ok, which is
// set only once the stream has ended properly.
StreamReadResult ReadSchematicStream(ByteView data, const CPoint* origin, StreamContext& ctx) {
    StreamReadResult r;
    ctx.missingPartWords.clear();
    ctx.missingPartsText.Empty();
    ctx.problems.clear();
    ByteCursor in(data);
    if (!ReadHeader(in, origin == nullptr, r, ctx)) return r;
    for (;;) {
        // Marks the start of the current record, so after an error consumed points at the type
        // byte of the record that failed; after a normal end it covers all bytes used.
        r.consumed = in.Position();
        std::uint8_t type = 0;
        if (!in.TakeU8(type)) break; // the data ends after a complete record: a normal end
        if (type == kRecEnd) {
            // Clipboard data ends with this record; in a file nothing may
            // follow it, or the objects after it would be lost unseen.
            if (!origin && in.Remaining() > 0) {
                ctx.problems.push_back(
                    "The schematic data continues after its end record at byte " +
                    std::to_string(r.consumed) + " (" + std::to_string(in.Remaining()) +
                    " more bytes).");
                return r;
            }
            r.consumed = in.Position();
            break;
        }
        // A further header between records is skipped without being checked, and the first one
        // stays in force. Its type byte is already taken, hence the length less 1.
        if (type == kRecHeader) {
            ByteView skip;
            if (!in.Take(kHeaderLength - 1, skip)) {
                ctx.problems.push_back("The schematic data ends inside a header record.");
                return r;
            }
            continue;
        }
        std::unique_ptr<CPelkObj> obj = CreateObjectForRecord(type);
        if (!obj) {
            ctx.problems.push_back("The schematic data holds a record of unknown type " +
                                   std::to_string(type) + " at byte " + std::to_string(r.consumed) +
                                   ".");
            return r;
        }
        if (!obj->ReadRecord(in, type, origin, ctx)) {
            // The next line appends to the last problem, so the list must not be empty.
            if (ctx.problems.empty()) ctx.problems.emplace_back("A record could not be read.");
            ctx.problems.back() += " (record at byte " + std::to_string(r.consumed) + ")";
            return r;
        }
        if (obj->m_nFlags & kPelkDeleted) continue; // its library part is missing; noted in ctx
        r.objects.push_back(std::move(obj));
    }
    r.ok = true;
    return r;
}

// Makes one object per non-empty line: labels for kind 4, tags for kind 5, comments for any other
// kind. Text is cut to the 10 or 63 bytes that a record can hold.
TextPasteResult ReadTextPaste(ByteView text, int kind, CPoint at, int editLayer) {
    TextPasteResult r;
    const bool shortText = kind == 4 || kind == 5;
    const std::size_t limit = shortText ? kTextMax : kCommentMax;
    const int step = shortText ? 10 : 20;
    CPoint pos = at;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const std::uint8_t* d = text.data();
    bool more = true;
    while (more) {
        std::string line;
        bool doubleByte = false, full = false;
        for (;;) {
            // The line collected so far is still placed below, so the last line needs no CR.
            if (i >= n || d[i] == 0) {
                more = false; // the end of the data or a NUL ends the paste
                break;
            }
            std::uint8_t c = d[i++];
            if (c == '\r') break;
            // Dropping LF makes CR LF count as a single line end.
            if (c == '\n') continue;
            if (c == '\t') c = ' ';
            if (IsCp932LeadByte(c)) {
                doubleByte = true;
                // A lead byte just before a CR, a NUL or the end has no partner. The CR or NUL is
                // not consumed, so it still ends the line.
                const bool hasTrail = i < n && d[i] != 0 && d[i] != '\r';
                const std::uint8_t trail = hasTrail ? d[i] : 0;
                if (hasTrail) ++i;
                // A character that would not fit ends the kept text.
                if (!full && hasTrail && line.size() + 2 <= limit) {
                    line += static_cast<char>(c);
                    line += static_cast<char>(trail);
                } else {
                    // Once something is dropped, the rest of the line is read but not kept. With 9
                    // of 10 bytes used, a double-byte character does not fit, and a following
                    // single byte must not slip into its place.
                    full = true;
                }
                continue;
            }
            if (!full && line.size() < limit)
                line += static_cast<char>(c);
            else
                full = true;
        }
        // Skipped lines do not advance pos, so they leave no gap.
        if (line.empty()) continue;
        std::unique_ptr<CPelkObj> obj;
        if (shortText) {
            // Labels and tags take no double-byte text: the whole line is dropped, even if the
            // character lay beyond the cut.
            if (doubleByte) continue;
            if (kind == 4) {
                auto l = std::make_unique<CPelkLabel>();
                l->SetText(line.c_str());
                obj = std::move(l);
            } else {
                auto t = std::make_unique<CPelkTag>();
                t->SetText(line.c_str());
                obj = std::move(t);
            }
        } else {
            auto c = std::make_unique<CPelkComment>();
            c->SetText(line.c_str());
            c->m_nStyle = 1;
            obj = std::move(c);
        }
        obj->SetPosition(pos);
        // The record has four bits for the layer; a value outside 0..15 leaves the new object's
        // own layer.
        if (editLayer >= 0 && editLayer <= 15) obj->m_nLayer = editLayer;
        // Needs text and position set first, as a tag's bounds depend on both.
        const CRect b = obj->GetBoundRect();
        // The first object starts the rectangle, because UnionRectIncl would count an initial
        // empty one as a real area. The test must therefore come before push_back.
        r.rect = r.objects.empty() ? b : UnionRectIncl(r.rect, b);
        r.objects.push_back(std::move(obj));
        pos.y += step;
    }
    return r;
}
