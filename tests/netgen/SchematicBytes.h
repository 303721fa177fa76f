// Schematic files assembled byte by byte for the netlist generator's tests,
// with the record offsets written out here rather than taken from the
// program's layout unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fw/core/types.h"

// Every record method appends to the same byte vector and returns the object, so calls chain and
// the records lie in the order of the calls.
class SchematicBytes {
  public:
    // A new object is already a valid image with no objects in it; a later call to Header adds a
    // second header.
    SchematicBytes() { Header(); }

    SchematicBytes& Header() {
        std::vector<BYTE> r(60, 0);
        r[0] = 9;
        r[1] = 0x20;
        // The 19 characters fill bytes 2 to 20, and the rest of the 60-byte record stays zero.
        const std::string magic = "RZ DATA FILE $0001\x1A";
        for (size_t i = 0; i < magic.size(); ++i)
            r[2 + i] = static_cast<BYTE>(magic[i]);
        return Add(r);
    }
    SchematicBytes& Junction(int x, int y) {
        std::vector<BYTE> r(6, 0);
        r[0] = 0;
        Put16(r, 2, x);
        Put16(r, 4, y);
        return Add(r);
    }
    SchematicBytes& Line(int type, int x1, int y1, int x2, int y2) {
        std::vector<BYTE> r(10, 0);
        r[0] = static_cast<BYTE>(type);
        Put16(r, 2, x1);
        Put16(r, 4, y1);
        Put16(r, 6, x2);
        Put16(r, 8, y2);
        return Add(r);
    }
    SchematicBytes& Wire(int x1, int y1, int x2, int y2) { return Line(3, x1, y1, x2, y2); }
    // A length of -1 stores the real text size. Any other value from 0 up goes into the length
    // byte as given, so a test can make it disagree with the text.
    SchematicBytes& Text(int type, int x, int y, const std::string& text, int flags = 0,
                         int length = -1) {
        std::vector<BYTE> r(18, 0);
        r[0] = static_cast<BYTE>(type);
        r[1] = static_cast<BYTE>(flags);
        Put16(r, 2, x);
        Put16(r, 4, y);
        r[6] = static_cast<BYTE>(length >= 0 ? length : static_cast<int>(text.size()));
        // The record has room for 11 characters, bytes 7 to 17. A longer text is cut here while
        // the length byte keeps the full size.
        for (size_t i = 0; i < text.size() && i < 11; ++i)
            r[7 + i] = static_cast<BYTE>(text[i]);
        return Add(r);
    }
    SchematicBytes& Label(int x, int y, const std::string& text, bool vertical = false) {
        return Text(5, x, y, text, vertical ? 0x08 : 0);
    }
    SchematicBytes& Tag(int x, int y, const std::string& text) { return Text(6, x, y, text); }
    // A part record: library part libName placed as name with parts number
    // number, its body's lower right corner at (x, y).
    SchematicBytes& Part(const std::string& libName, const std::string& name,
                         const std::string& number, int x, int y, int rotation = 0,
                         bool mirrored = false, int block = 0) {
        std::vector<BYTE> r(1660, 0);
        r[0] = 8;
        Put16(r, 2, x);
        Put16(r, 4, y);
        // Bits 0 and 1 hold the rotation and bit 2 the mirroring, so rotation 3 mirrored gives 7.
        r[10] = static_cast<BYTE>((rotation & 3) | (mirrored ? 4 : 0));
        r[11] = static_cast<BYTE>(block);
        r[12] = static_cast<BYTE>(name.size());
        for (size_t i = 0; i < name.size() && i < 15; ++i)
            r[13 + i] = static_cast<BYTE>(name[i]);
        r[32] = static_cast<BYTE>(number.size());
        for (size_t i = 0; i < number.size() && i < 7; ++i)
            r[33 + i] = static_cast<BYTE>(number[i]);
        // Unlike name and number, libName gets no length byte. At most 15 characters are written,
        // so a zero always follows them.
        for (size_t i = 0; i < libName.size() && i < 15; ++i)
            r[44 + i] = static_cast<BYTE>(libName[i]);
        return Add(r);
    }
    // totalLength replaces the record length but not the bytes written. "hello" really takes 14 +
    // 5 = 19 bytes, so 16 makes the text overrun its record and 40 makes the record overrun the
    // image.
    SchematicBytes& Comment(const std::string& text, int totalLength = -1) {
        std::vector<BYTE> r(14, 0);
        r[0] = 16;
        Put16(r, 10, totalLength >= 0 ? totalLength : 14 + static_cast<int>(text.size()));
        r[12] = 1;
        r[13] = static_cast<BYTE>(text.size());
        r.insert(r.end(), text.begin(), text.end());
        return Add(r);
    }
    // Appends the bytes unchecked, which lets tests add cut-off records or unknown types.
    SchematicBytes& Raw(std::vector<BYTE> bytes) { return Add(bytes); }

    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    // Built from iterators because the image is full of zero bytes, at which a C string would end.
    std::string Str() const { return std::string(m_bytes.begin(), m_bytes.end()); }

  private:
    // Low byte first. Negative values keep their two's complement form: -6 becomes 0xFA 0xFF.
    static void Put16(std::vector<BYTE>& r, size_t at, int v) {
        r[at] = static_cast<BYTE>(v & 0xFF);
        r[at + 1] = static_cast<BYTE>((v >> 8) & 0xFF);
    }
    SchematicBytes& Add(const std::vector<BYTE>& r) {
        m_bytes.insert(m_bytes.end(), r.begin(), r.end());
        return *this;
    }
    std::vector<BYTE> m_bytes;
};
