/*
 * Converts a part between PartRecordFields and its fixed-length record in the schematic stream.
 * Encoding refuses over-long file paths, then appends a zero-filled record and writes the fields
 * into it. Decoding checks the length and the type byte, then fills a local copy that reaches the
 * caller only on success. Both directions rely on the same offsets and bit layout, so a change to
 * one needs the matching change in the other.
 */
#include "schematic/PartRecord.h"

#include "fw/core/cp932.h"

using namespace SchematicLayout;

namespace {

// Writes text cut to max bytes at a whole character.
void PutCut(ByteFill& rec, int offset, const CString& text, int max, int* lengthOut = nullptr) {
    // A double-byte character that would be the 15th and 16th byte is dropped whole when max is
    // 15, leaving 14 bytes. No terminator is written, as the record is already zero-filled.
    const std::size_t n = Cp932TruncateLength(text.str(), static_cast<std::size_t>(max));
    rec.Bytes(static_cast<std::size_t>(offset), text.str().data(), n);
    if (lengthOut) *lengthOut = static_cast<int>(n);
}

// Text of a length-prefixed field: length from a signed byte (negative
// refused, above max counted as max), bytes up to the first zero.
bool GetCounted(const ByteView& rec, int lengthOffset, int textOffset, int max, CString& out) {
    std::int8_t len = 0;
    // The byte is signed, so 0x80 to 0xFF read as -128 to -1 and are refused.
    if (!rec.I8(static_cast<std::size_t>(lengthOffset), len) || len < 0) return false;
    std::string s;
    rec.ZString(static_cast<std::size_t>(textOffset),
                static_cast<std::size_t>(len > max ? max : len), s);
    out = CString(s);
    return true;
}

// Takes y from the two bytes after x, so it fits only pairs that the layout keeps adjacent.
CPoint GetPoint(const ByteView& rec, int offset) {
    std::int16_t x = 0, y = 0;
    rec.I16(static_cast<std::size_t>(offset), x);
    rec.I16(static_cast<std::size_t>(offset + 2), y);
    return CPoint(x, y);
}

} // namespace

bool EncodePartRecord(const PartRecordFields& f, std::vector<BYTE>& out, std::string& problem) {
    // File paths are not cut: a cut path would name another file.
    if (f.values.fileA.GetLength() > kPartFileAField - 1 ||
        f.values.fileB.GetLength() > kPartFileBField - 1) {
        // When both paths are too long, the message names only the one of field A.
        const bool a = f.values.fileA.GetLength() > kPartFileAField - 1;
        const CString& path = a ? f.values.fileA : f.values.fileB;
        problem = "The file name of part " + f.partNumber.str() + " (" + f.partName.str() +
                  ") is too long to be saved (" + std::to_string(path.GetLength()) +
                  " characters, at most " +
                  std::to_string((a ? kPartFileAField : kPartFileBField) - 1) + "): " + path.str();
        return false;
    }
    // Nothing touches out before this point, so a refused path leaves it as it was. The pointer
    // for rec is taken after the resize, which may move the buffer.
    const std::size_t at = out.size();
    out.resize(at + kPartLength, 0);
    ByteFill rec(out.data() + at, kPartLength);
    rec.U8(0, kRecPart);
    // Only the low four bits of the layer are kept: 17 would be stored as 1.
    rec.U8(kPartFlags, static_cast<BYTE>((f.layer & 0x0F) << kFlagsLayerShift));
    rec.I16(kPartX, f.pos.x);
    rec.I16(kPartY, f.pos.y);
    // Rotation and mirror share one byte; the mask keeps stray rotation bits out of the rest of
    // it.
    rec.U8(kPartOrient,
           static_cast<BYTE>((f.rotation & kPartRotationMask) | (f.mirror ? kPartMirrorBit : 0)));
    rec.U8(kPartBlock, static_cast<BYTE>(f.block));
    int n = 0;
    PutCut(rec, kPartName, f.partName, kPartNameMax, &n);
    // n is the length after cutting, so the count matches the bytes really stored.
    rec.U8(kPartNameLength, static_cast<BYTE>(n));
    rec.I16(kPartNameOffX, f.nameOffset.x);
    rec.I16(kPartNameOffY, f.nameOffset.y);
    PutCut(rec, kPartNumber, f.partNumber, kPartNumberMax, &n);
    rec.U8(kPartNumberLength, static_cast<BYTE>(n));
    rec.I16(kPartNumberOffX, f.numberOffset.x);
    rec.I16(kPartNumberOffY, f.numberOffset.y);
    PutCut(rec, kPartLibName, f.libName, kPartLibNameField - 1);
    PutCut(rec, kPartFileA, f.values.fileA, kPartFileAField - 1);
    PutCut(rec, kPartFileB, f.values.fileB, kPartFileBField - 1);
    // Slot 19 keeps the zeros from the resize.
    for (int k = 0; k < kPartSlotCount - 1; ++k) // slot 19 is reserved
        PutCut(rec, PartSlotOffset(k), f.values.slots[k], kPartSlotField - 1);
    rec.I16(kPartScaleFlag, f.values.scaleFlag);
    return true;
}

bool DecodePartRecord(ByteView rec, PartRecordFields& f, std::string& problem) {
    std::uint8_t type = 0;
    // This covers the whole record, which is why the plain reads below ignore their results.
    if (!rec.Has(0, kPartLength) || !rec.U8(0, type) || type != kRecPart) {
        problem = "A part record is incomplete.";
        return false;
    }
    // Filled apart from f, so a record refused for a negative length leaves the caller's fields
    // unchanged.
    PartRecordFields r;
    std::uint8_t flags = 0, orient = 0, block = 0;
    rec.U8(kPartFlags, flags);
    rec.U8(kPartOrient, orient);
    rec.U8(kPartBlock, block);
    r.layer = flags >> kFlagsLayerShift;
    r.pos = GetPoint(rec, kPartX);
    r.rotation = orient & kPartRotationMask;
    r.mirror = (orient & kPartMirrorBit) != 0;
    r.block = block;
    if (!GetCounted(rec, kPartNameLength, kPartName, kPartNameMax, r.partName) ||
        !GetCounted(rec, kPartNumberLength, kPartNumber, kPartNumberMax, r.partNumber)) {
        problem = "A part record gives a negative name length.";
        return false;
    }
    r.nameOffset = GetPoint(rec, kPartNameOffX);
    r.numberOffset = GetPoint(rec, kPartNumberOffX);
    std::string s;
    rec.ZString(kPartLibName, kPartLibNameField, s);
    r.libName = CString(s);
    rec.ZString(kPartFileA, kPartFileAField, s);
    r.values.fileA = CString(s);
    rec.ZString(kPartFileB, kPartFileBField, s);
    r.values.fileB = CString(s);
    for (int k = 0; k < kPartSlotCount - 1; ++k) {
        rec.ZString(static_cast<std::size_t>(PartSlotOffset(k)), kPartSlotField, s);
        r.values.slots[k] = CString(s);
    }
    std::int16_t scale = 0;
    // Read as a signed number: a stored 0xFFFF comes back as -1.
    rec.I16(kPartScaleFlag, scale);
    r.values.scaleFlag = scale;
    f = r;
    return true;
}
