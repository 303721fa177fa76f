/*
 * Emulates global memory handles and a process-wide clipboard on top of them. A set of live blocks
 * lets the memory calls reject unknown handles without touching them, and a map ties each format
 * to the block the clipboard owns. One thread at a time opens the clipboard, changes or reads it,
 * and closes it; text set in between goes to the host at close. All state sits behind one lock.
 */
#include "fw/core/clipboard.h"
#include "fw/core/nocase.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

struct FwGlobalBlock {
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
    unsigned locks = 0;
    bool onClipboard = false;
};

namespace {

struct State {
    // Recursive because reading host text allocates a block through GlobalAlloc with the lock
    // already held.
    std::recursive_mutex lock;
    std::set<HGLOBAL> blocks;
    std::vector<std::string> formatNames; // id 0xC000 + index
    bool open = false;
    const void* owner = nullptr;
    std::thread::id openedBy;
    bool textSetWhileOpen = false;
    bool dataSetWhileOpen = false;
    bool lostWhileOpen = false; // cleared at close: a reader may hold a block now
    std::map<UINT, HGLOBAL> data;
    fw::ClipboardHost host;
};

State& S() {
    // Built on first use, so static initialisers elsewhere may already call these functions.
    static State s;
    return s;
}

bool Known(State& s, HGLOBAL h) {
    // Looks up the pointer value only, so a handle that was already freed is never dereferenced.
    return h && s.blocks.count(h) != 0;
}


void FreeBlock(State& s, HGLOBAL h) {
    s.blocks.erase(h);
    delete h;
}

void ClearData(State& s) {
    for (auto& [fmt, h] : s.data)
        FreeBlock(s, h);
    s.data.clear();
}

bool IsOpenedHere(State& s) {
    return s.open && s.openedBy == std::this_thread::get_id();
}

HGLOBAL MakeTextBlock(State& s, const std::string& text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!h) return nullptr;
    std::memcpy(h->data.get(), text.c_str(), text.size() + 1);
    (void)s;
    return h;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t size) {
    // The system refused sizes this large; so do we, rather than try.
    constexpr size_t kMaxBlock = size_t(1) << 31;
    if (size > kMaxBlock) return nullptr;
    auto block = std::make_unique<FwGlobalBlock>();
    // A zero-size block still gets one byte, so locking it gives a real address, while GlobalSize
    // reports 0.
    size_t n = size ? size : 1;
    block->data.reset(new (std::nothrow) unsigned char[n]);
    if (!block->data) return nullptr;
    if (flags & GMEM_ZEROINIT) std::memset(block->data.get(), 0, n);
    block->size = size;
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    HGLOBAL h = block.release();
    s.blocks.insert(h);
    return h;
}

void* GlobalLock(HGLOBAL h) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!Known(s, h)) return nullptr;
    // The count stops at the mask value, so GlobalFlags can always report it in full.
    if (h->locks < GMEM_LOCKCOUNT) ++h->locks;
    return h->data.get();
}

BOOL GlobalUnlock(HGLOBAL h) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!Known(s, h) || h->locks == 0) return FALSE;
    --h->locks;
    // TRUE means still locked. The last unlock returns FALSE, the same value as for an unknown or
    // unlocked handle.
    return h->locks != 0;
}

size_t GlobalSize(HGLOBAL h) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    return Known(s, h) ? h->size : 0;
}

UINT GlobalFlags(HGLOBAL h) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    return Known(s, h) ? (h->locks & GMEM_LOCKCOUNT) : 0;
}

HGLOBAL GlobalFree(HGLOBAL h) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // Returning the handle signals refusal, null signals success. Blocks handed to the clipboard
    // belong to it and are freed only there.
    if (!Known(s, h) || h->onClipboard) return h;
    FreeBlock(s, h);
    return nullptr;
}

UINT RegisterClipboardFormat(const char* name) {
    if (!name || !*name) return 0;
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // Names match without regard to case, so the first name registered gets 0xC000 and asking
    // again in other capitals returns the same id.
    for (size_t i = 0; i < s.formatNames.size(); ++i)
        if (fw::EqualNoCase(s.formatNames[i], name)) return static_cast<UINT>(0xC000 + i);
    // Keeps the last id at 0xFFFE, within 16 bits.
    if (s.formatNames.size() >= 0x3FFF) return 0;
    s.formatNames.emplace_back(name);
    return static_cast<UINT>(0xC000 + s.formatNames.size() - 1);
}

BOOL OpenClipboard(const void* owner) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // Opening again succeeds only for the same thread and owner. Opens are not counted, so a
    // single close ends them all.
    if (s.open) return IsOpenedHere(s) && s.owner == owner;
    s.open = true;
    s.owner = owner;
    s.openedBy = std::this_thread::get_id();
    s.textSetWhileOpen = s.dataSetWhileOpen = s.lostWhileOpen = false;
    return TRUE;
}

BOOL CloseClipboard() {
    State& s = S();
    std::function<void(const std::string&)> publish;
    std::string text;
    {
        std::lock_guard<std::recursive_mutex> g(s.lock);
        if (!IsOpenedHere(s)) return FALSE;
        s.open = false;
        s.owner = nullptr;
        auto it = s.data.find(CF_TEXT);
        if (s.textSetWhileOpen && it != s.data.end() && s.host.publishText) {
            const char* p = reinterpret_cast<const char*>(it->second->data.get());
            // Takes the text up to its first NUL, but never beyond the block, in case the
            // terminator is missing. The copy is needed because the block may be freed once the
            // lock is released.
            text.assign(p, strnlen(p, it->second->size));
            publish = s.host.publishText;
        }
        // Carries out a loss of ownership that was put off while open. Data set in this session is
        // kept and not cleared with it.
        if (s.lostWhileOpen && !s.dataSetWhileOpen) ClearData(s);
        s.textSetWhileOpen = s.dataSetWhileOpen = s.lostWhileOpen = false;
    }
    // Outside the lock: the host may call back into the clipboard.
    if (publish) publish(text);
    return TRUE;
}

BOOL EmptyClipboard() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!IsOpenedHere(s)) return FALSE;
    ClearData(s);
    // The old data is gone already, so there is nothing left to drop at close.
    s.lostWhileOpen = false;
    return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL h) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    if (!IsOpenedHere(s) || !Known(s, h) || format == 0) return nullptr;
    auto it = s.data.find(format);
    // Replacing a format frees its earlier block, unless the same handle is set again. From here
    // on the clipboard owns h and the caller must not free it.
    if (it != s.data.end() && it->second != h) FreeBlock(s, it->second);
    h->onClipboard = true;
    s.data[format] = h;
    if (format == CF_TEXT) s.textSetWhileOpen = true;
    s.dataSetWhileOpen = true;
    return h;
}

HGLOBAL GetClipboardData(UINT format) {
    State& s = S();
    std::unique_lock<std::recursive_mutex> g(s.lock);
    if (!IsOpenedHere(s)) return nullptr;
    auto it = s.data.find(format);
    if (it != s.data.end()) return it->second;
    if (format != CF_TEXT || !s.host.fetchText) return nullptr;
    // Own data comes first; the host is asked only for text that is not held here.
    std::optional<std::string> text = s.host.fetchText();
    if (!text) return nullptr;
    HGLOBAL h = MakeTextBlock(s, *text);
    if (!h) return nullptr;
    h->onClipboard = true;
    // Kept in the map so that the clipboard owns the block and frees it later. The set flags stay
    // untouched, so fetched text is not published back to the host at close.
    s.data[CF_TEXT] = h;
    return h;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // Needs no open clipboard, unlike reading the data.
    if (s.data.count(format)) return TRUE;
    if (format == CF_TEXT && s.host.fetchText) return s.host.fetchText().has_value();
    return FALSE;
}

void fw::SetClipboardHost(ClipboardHost host) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    s.host = std::move(host);
}

void fw::ClipboardLostOwnership() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> g(s.lock);
    // While open, a caller may still be using a block from GetClipboardData, so clearing waits for
    // CloseClipboard.
    if (s.open)
        s.lostWhileOpen = true;
    else
        ClearData(s);
}
