// Plain text pasted into the schematic: arbitrary bytes as labels, tags and
// comments, each object's bounds taken as the paste does.
#include <cstddef>
#include <cstdint>

#include "schematic/PelkObj.h"
#include "schematic/SchematicStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SchematicLayout::ByteView text(data, size);
    for (int kind : {4, 5, 6}) {
        TextPasteResult r = ReadTextPaste(text, kind, CPoint(100, 200), 3);
        (void)r.rect;
    }
    return 0;
}
