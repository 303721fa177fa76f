// Byte layout of the schematic stream: the record type bytes, the length and
// field offsets of every record (the 60-byte header, the object records and
// the 1660-byte part record), and bounds-checked little-endian access to
// byte buffers.
//
// Every offset here is counted from the record's type byte, and every length
// includes it.  A reader that has already consumed the type byte and holds
// the rest of the record in a buffer subtracts 1 (BodyOffset).
//
// This unit stands alone (standard headers and fw/core/types.h only) so the
// netlist generator library can compile it without the rest of the program.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fw/core/types.h"

namespace SchematicLayout {

// ---------------------------------------------------------------- type bytes
enum RecordType : std::uint8_t {
    kRecJunction = 0,
    kRecEntry = 1,
    kRecBus = 2,
    kRecWire = 3,
    kRecDash = 4,
    kRecLabel = 5,
    kRecTag = 6,
    kRecPart = 8,
    kRecHeader = 9,
    kRecComment = 16,
    kRecEnd = 255,
};

// ------------------------------------------------------------ record lengths
constexpr int kJunctionLength = 6;
constexpr int kEntryLength = 6;
constexpr int kLineLength = 10;    // bus, wire, dashed line
constexpr int kTextRecLength = 18; // label, tag
constexpr int kPartLength = 1660;
constexpr int kHeaderLength = 60;
constexpr int kCommentFixedLength = 14; // plus the text bytes
constexpr int kEndLength = 1;

// The fixed length of a record type (type byte included); for a comment its
// fixed part (14); -1 for a type byte that is not part of the format.
constexpr int RecordLength(int type) {
    switch (type) {
    case kRecJunction:
        return kJunctionLength;
    case kRecEntry:
        return kEntryLength;
    case kRecBus:
    case kRecWire:
    case kRecDash:
        return kLineLength;
    case kRecLabel:
    case kRecTag:
        return kTextRecLength;
    case kRecPart:
        return kPartLength;
    case kRecHeader:
        return kHeaderLength;
    case kRecComment:
        return kCommentFixedLength;
    case kRecEnd:
        return kEndLength;
    default:
        return -1;
    }
}

// Offset within the bytes that follow the type byte.
constexpr int BodyOffset(int offset) {
    return offset - 1;
}

// -------------------------------------------------------------------- header
constexpr int kHdrBlank = 1; // 0x20, not checked
constexpr int kHdrMagic = 2; // 20 bytes: magic, 0x1A, 0x00
constexpr char kMagic[] = "RZ DATA FILE $0001";
constexpr int kMagicLength = 18;
constexpr int kHdrMagicEof = 20;  // 0x1A
constexpr int kHdrMagicNul = 21;  // 0x00
constexpr int kHdrSheetCode = 34; // 0..4 preset, 255 free / clipboard
constexpr int kHdrLeft = 35;      // i16: file 0; clipboard left
constexpr int kHdrTop = 37;       // i16: file 0; clipboard top
constexpr int kHdrRight = 39;     // i16: file free width; clipboard right
constexpr int kHdrBottom = 41;    // i16: file free height; clipboard bottom
constexpr int kHdrLayerMask = 43; // u16, file only
constexpr int kHdrEditLayer = 45; // u16, file only

constexpr int kSheetFree = 255;
constexpr int kSheetPresetCount = 5;
// Preset sheet sizes by code 0..4 (width, height).
constexpr int kSheetPresetWidth[kSheetPresetCount] = {640, 1000, 1600, 2000, 3000};
constexpr int kSheetPresetHeight[kSheetPresetCount] = {400, 750, 1200, 1500, 2000};

// ------------------------------------------------------- common object fields
constexpr int kObjFlags = 1; // layer in bits 4-7, class bits in 0-3
constexpr int kObjX = 2;     // i16
constexpr int kObjY = 4;     // i16
constexpr int kFlagsLayerShift = 4;

// Entry: direction in flags bits 0-1.
constexpr int kEntryDirMask = 0x03;

// Lines: second end.
constexpr int kLineX2 = 6;
constexpr int kLineY2 = 8;

// Label and tag.
constexpr int kTextLengthByte = 6; // i8, 0..10
constexpr int kTextBytes = 7;      // 11-byte field
constexpr int kTextField = 11;
constexpr int kTextMax = 10;
constexpr int kLabelVerticalBit = 0x08; // label flags bit 3
constexpr int kTagShapeMask = 0x03;     // tag flags bits 0-1

// Comment.
constexpr int kCommentReserved = 6;     // 4 bytes
constexpr int kCommentTotalLength = 10; // i16: 14 + text length
constexpr int kCommentStyle = 12;       // bit 0: comment font
constexpr int kCommentTextLength = 13;  // u8
constexpr int kCommentText = 14;
constexpr int kCommentMax = 63;

// ------------------------------------------------------------- part record
constexpr int kPartFlags = 1;
constexpr int kPartX = 2;
constexpr int kPartY = 4;
constexpr int kPartZero1 = 6;
constexpr int kPartZero2 = 8;
constexpr int kPartOrient = 10; // bits 0-1 rotation, bit 2 mirror
constexpr int kPartRotationMask = 0x03;
constexpr int kPartMirrorBit = 0x04;
constexpr int kPartBlock = 11;      // u8
constexpr int kPartNameLength = 12; // i8, 0..15
constexpr int kPartName = 13;       // 15 bytes
constexpr int kPartNameMax = 15;
constexpr int kPartNameOffX = 28;
constexpr int kPartNameOffY = 30;
constexpr int kPartNumberLength = 32; // i8, 0..7
constexpr int kPartNumber = 33;       // 7 bytes
constexpr int kPartNumberMax = 7;
constexpr int kPartNumberOffX = 40;
constexpr int kPartNumberOffY = 42;
constexpr int kPartLibName = 44; // 16 bytes, zero-terminated
constexpr int kPartLibNameField = 16;
constexpr int kPartFileA = 60; // 100 bytes, zero-terminated
constexpr int kPartFileAField = 100;
constexpr int kPartFileB = 160; // 400 bytes, zero-terminated
constexpr int kPartFileBField = 400;
constexpr int kPartSlots = 560; // 20 slots of 30 bytes
constexpr int kPartSlotField = 30;
constexpr int kPartSlotCount = 20;
constexpr int kPartScaleFlag = 1160; // i16
constexpr int kPartReserved = 1162;  // 498 bytes
constexpr int PartSlotOffset(int k) {
    return kPartSlots + kPartSlotField * k;
}

// -------------------------------------------------- little-endian access
// Read access to a byte buffer.  Every getter checks that the field lies
// inside the buffer and returns false (leaving the output alone) when not.
class ByteView {
  public:
    ByteView() = default;
    ByteView(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(data ? size : 0) {}
    explicit ByteView(const std::vector<std::uint8_t>& v) : ByteView(v.data(), v.size()) {}

    std::size_t size() const { return m_size; }
    const std::uint8_t* data() const { return m_data; }
    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    // The bytes [offset, offset + count), or an empty view when outside.
    ByteView Sub(std::size_t offset, std::size_t count) const {
        return Has(offset, count) ? ByteView(m_data + offset, count) : ByteView();
    }

    bool U8(std::size_t offset, std::uint8_t& out) const {
        if (!Has(offset, 1)) return false;
        out = m_data[offset];
        return true;
    }
    bool I8(std::size_t offset, std::int8_t& out) const {
        std::uint8_t b;
        if (!U8(offset, b)) return false;
        out = static_cast<std::int8_t>(b);
        return true;
    }
    bool U16(std::size_t offset, std::uint16_t& out) const {
        if (!Has(offset, 2)) return false;
        out = static_cast<std::uint16_t>(m_data[offset] | (m_data[offset + 1] << 8));
        return true;
    }
    bool I16(std::size_t offset, std::int16_t& out) const {
        std::uint16_t v;
        if (!U16(offset, v)) return false;
        out = static_cast<std::int16_t>(v);
        return true;
    }
    // count bytes as a string (bytes kept as they are, NULs included).
    bool Bytes(std::size_t offset, std::size_t count, std::string& out) const {
        if (!Has(offset, count)) return false;
        out.assign(reinterpret_cast<const char*>(m_data + offset), count);
        return true;
    }
    // The text of a zero-terminated field of fieldSize bytes: up to its first
    // zero byte, at most fieldSize bytes when the field has none.
    bool ZString(std::size_t offset, std::size_t fieldSize, std::string& out) const {
        if (!Has(offset, fieldSize)) return false;
        const void* nul = std::memchr(m_data + offset, 0, fieldSize);
        std::size_t n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) -
                                                       (m_data + offset))
                            : fieldSize;
        out.assign(reinterpret_cast<const char*>(m_data + offset), n);
        return true;
    }

  private:
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

// Write access to a fixed-size record buffer.  Setters check the bounds and
// return false without writing anything when the field does not fit.
class ByteFill {
  public:
    ByteFill(std::uint8_t* data, std::size_t size) : m_data(data), m_size(data ? size : 0) {}
    explicit ByteFill(std::vector<std::uint8_t>& v) : ByteFill(v.data(), v.size()) {}

    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    bool U8(std::size_t offset, std::uint8_t v) {
        if (!Has(offset, 1)) return false;
        m_data[offset] = v;
        return true;
    }
    bool U16(std::size_t offset, std::uint16_t v) {
        if (!Has(offset, 2)) return false;
        m_data[offset] = static_cast<std::uint8_t>(v & 0xFF);
        m_data[offset + 1] = static_cast<std::uint8_t>(v >> 8);
        return true;
    }
    // The low 16 bits of v (coordinates are stored that way).
    bool I16(std::size_t offset, long v) {
        return U16(offset, static_cast<std::uint16_t>(static_cast<unsigned long>(v) & 0xFFFF));
    }
    bool Bytes(std::size_t offset, const void* src, std::size_t count) {
        if (!Has(offset, count)) return false;
        if (count) std::memcpy(m_data + offset, src, count);
        return true;
    }

  private:
    std::uint8_t* m_data;
    std::size_t m_size;
};

// Sequential reading of a stream: a cursor over a ByteView.
class ByteCursor {
  public:
    explicit ByteCursor(ByteView v) : m_view(v) {}
    std::size_t Position() const { return m_pos; }
    std::size_t Remaining() const { return m_view.size() - m_pos; }
    bool AtEnd() const { return m_pos >= m_view.size(); }
    // Takes the next count bytes; false (and nothing taken) when fewer remain.
    bool Take(std::size_t count, ByteView& out) {
        if (count > Remaining()) return false;
        out = m_view.Sub(m_pos, count);
        m_pos += count;
        return true;
    }
    bool TakeU8(std::uint8_t& out) {
        ByteView b;
        return Take(1, b) && b.U8(0, out);
    }

  private:
    ByteView m_view;
    std::size_t m_pos = 0;
};

} // namespace SchematicLayout
