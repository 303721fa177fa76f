// The netlist generator's in-memory schematic: what net tracing needs of a
// saved schematic file (junctions, wires, labels, tags and parts, the parts
// split into power symbols and ordinary parts), read with a reader of its own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "fw/core/types.h"

class CPartIndex;

class CNetObj {
  public:
    virtual ~CNetObj() = default;
    void SetPoint(CPoint p) { m_pt = p; }
    CPoint GetPoint() const { return m_pt; }
    virtual int GetConnectionCount() const { return 0; }
    // Connection point i; false when i is out of range.
    virtual bool GetConnectionPoint(int i, CPoint& out) const;

    CPoint m_pt;
    int m_style = 0;
    int m_flags = 0; // 0x80000: the part's library part was not found
    int m_layer = 0;
};

class CNetLine : public CNetObj {
  public:
    void SetEndPoint(CPoint p) { m_pt2 = p; }
    CPoint GetEndPoint() const { return m_pt2; }
    CPoint m_pt2;
};

class CNetJunc : public CNetObj {};

class CNetWire : public CNetLine {
  public:
    // Splits the wire at p: this wire keeps start..p, the result holds p..end.
    std::unique_ptr<CNetWire> SplitAt(CPoint p);
    std::vector<std::string> m_names;
};

class CNetLabel : public CNetObj {
  public:
    bool m_vertical = false;
    std::string m_text; // at most 10 characters
};

class CNetTag : public CNetObj {
  public:
    int GetConnectionCount() const override { return 2; }
    bool GetConnectionPoint(int i, CPoint& out) const override;
    // Distance from the tag's position to its second connection point.
    static int TagWidth(int textLength);
    int m_shape = 0;
    std::string m_text; // at most 10 characters
};

class CNetPart : public CNetObj {
  public:
    int GetConnectionCount() const override;
    bool GetConnectionPoint(int i, CPoint& out) const override;
    // Where the outer end of a pin with this type word lies on this part.
    CPoint PinPoint(DWORD pinType) const;

    int m_cx = 0, m_cy = 0; // placed size in pixels
    const CPartIndex* m_entry = nullptr;
    std::string m_name;   // at most 15 characters
    std::string m_number; // parts number, at most 7 characters
    int m_block = 0;
    bool m_mirrored = false;
    int m_rotation = 0;
};

// The result of CNetSchematic::Read.
enum NetReadResult {
    kNetReadOk = 0,
    kNetReadCannotOpen = 1,
    kNetReadBadFile = 2,
    kNetReadMissingPart = 3,
};

class CNetSchematic {
  public:
    // Reads the schematic file; parts are looked up with FindPart and sorted
    // with isPowerName.  Objects read before a fault stay in the lists.
    int Read(const char* path, bool (*isPowerName)(const std::string& name));
    int ReadImage(const BYTE* data, size_t size, bool (*isPowerName)(const std::string& name));
    // The library part name of the part that stopped the read with result 3.
    const std::string& MissingPart() const { return m_missing; }
    void Clear();

    std::vector<std::unique_ptr<CNetJunc>> m_junctions;
    std::vector<std::unique_ptr<CNetWire>> m_wires;
    std::vector<std::unique_ptr<CNetLabel>> m_labels;
    std::vector<std::unique_ptr<CNetTag>> m_tags;
    std::vector<std::unique_ptr<CNetPart>> m_powerParts;
    std::vector<std::unique_ptr<CNetPart>> m_parts;

  private:
    std::string m_missing;
};

// The largest schematic file read.
constexpr size_t kMaxSchematicFileSize = 64u << 20;
// The most header records after the first that a schematic file may hold:
// each moves the records after it 5000 pixels lower, so the coordinates
// stay far inside what an int holds.
constexpr int kMaxHeaderRecords = 65536;
