// The clipboard, kept in this process: movable memory blocks (HGLOBAL) and
// the clipboard functions over them.  Formats are CF_TEXT, CF_BITMAP,
// CF_DIB and the private formats registered by name.  The platform layer can
// install a host so that text set here also reaches the system clipboard and
// text from other programs can be pasted here.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "fw/core/types.h"

struct FwGlobalBlock;
using HGLOBAL = FwGlobalBlock*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;

// A block of size bytes (zero-filled with GMEM_ZEROINIT); null when the size
// cannot be had.  The contents stay put while locked.
HGLOBAL GlobalAlloc(UINT flags, size_t size);
// The block's memory, counting one more lock; null for an unknown handle.
void* GlobalLock(HGLOBAL h);
// Counts one lock less; TRUE while locks remain.
BOOL GlobalUnlock(HGLOBAL h);
size_t GlobalSize(HGLOBAL h);
// The lock count in the GMEM_LOCKCOUNT bits.
UINT GlobalFlags(HGLOBAL h);
// Frees the block: null on success, the handle back for an unknown one.
// A block that the clipboard holds is not freed.
HGLOBAL GlobalFree(HGLOBAL h);

// A private format id (from 0xC000); the same name (without regard to
// ASCII case) gives the same id.  0 for an empty name.
UINT RegisterClipboardFormat(const char* name);

// The clipboard is opened by one owner at a time (any non-null value
// naming a window, or null for the task).  FALSE when someone else has it.
BOOL OpenClipboard(const void* owner = nullptr);
BOOL CloseClipboard();
// Frees all data; the clipboard must be open.
BOOL EmptyClipboard();
// Puts a block on the clipboard, which then owns it (an earlier block of the
// format is freed).  Returns the handle, or null when the clipboard is not
// open (the block stays the caller's).
HGLOBAL SetClipboardData(UINT format, HGLOBAL h);
// The block of the format, owned by the clipboard (lock it to read it);
// null when the clipboard is not open or has no such data.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);

namespace fw {
// How the system clipboard is reached; either function may be empty.
struct ClipboardHost {
    // Called when CF_TEXT was set and the clipboard is closed.
    std::function<void(const std::string& text)> publishText;
    // Text that another program holds, if any.
    std::function<std::optional<std::string>()> fetchText;
};
void SetClipboardHost(ClipboardHost host);
// Another program took the system clipboard: this process's data is gone.
void ClipboardLostOwnership();
} // namespace fw
