// Feeds arbitrary bytes to the schematic stream reader, as a file and as
// clipboard data pasted at a point.  Every library part exists except those
// whose name begins with "NO", so part records are read in full and the
// missing-part path is reached too.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "schematic/PartSlots.h"
#include "schematic/PelkObj.h"
#include "schematic/PelkPartEntry.h"
#include "schematic/SchematicStream.h"

namespace {

struct Entry : PelkPartEntry {
    std::string GetName() const override { return "ADDER"; }
    std::string GetRefPrefix() const override { return "AD01"; }
    CSize GetSize() const override { return CSize(4, 3); }
    int GetSideFlags() const override { return 5; }
    int GetPinCount() const override { return 0; }
    DWORD GetPinType(int) const override { return 0xFFFFFFFFu; }
};

struct Store : PartSlotStore {
    bool ExportSlots(const char*, const char*, PartSlotValues&) const override { return false; }
    void ImportSlots(const char*, const char*, const PartSlotValues&) override {}
    int IsPartsNumberUsed(const char*) const override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Entry entry;
    Store store;
    StreamContext ctx;
    ctx.store = &store;
    ctx.findPart = [](const char* name) -> const PelkPartEntry* {
        return name && std::strncmp(name, "NO", 2) == 0 ? nullptr : &entry;
    };
    SchematicLayout::ByteView view(data, size);
    StreamReadResult file = ReadSchematicStream(view, nullptr, ctx);
    CPoint paste(100, 200);
    StreamReadResult clip = ReadSchematicStream(view, &paste, ctx);
    // What was read writes again, as a file and as clipboard data.
    std::vector<CPelkObj*> objects;
    for (auto& o : file.objects)
        objects.push_back(o.get());
    WriteClipboardData(objects, CRect(0, 0, 10, 10), CPoint(0, 0), ctx);
    WriteSchematicFile({&objects}, file.header, CSize(1000, 750), ctx);
    (void)clip;
    return 0;
}
