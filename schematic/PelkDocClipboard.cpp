// Copy, cut and paste: the private clipboard format "Pelk RZ2 format data"
// and plain text pasted as labels, tags or comments.
#include <cstring>

#include "fw/core/CFile.h"
#include "fw/core/clipboard.h"
#include "fw/dlg/MessageBox.h"
#include "schematic/PelkDoc.h"
#include "schematic/PelkObjects.h"
#include "schematic/SchematicStream.h"

namespace {

// Rounds up to the next multiple of ten for v of zero or more: 41 and 50 both give 50, and 40
// stays 40.
int RoundUp10(int v) {
    return (v + 9) / 10 * 10;
}

bool IsLine(const CPelkObj* obj) {
    const int t = obj->GetType();
    return t == kPelkTypeWire || t == kPelkTypeBus || t == kPelkTypeDash;
}

void Widen(CRect& r, CPoint p) {
    r.left = std::min<LONG>(r.left, p.x - 2);
    r.top = std::min<LONG>(r.top, p.y - 2);
    r.right = std::max<LONG>(r.right, p.x + 2);
    r.bottom = std::max<LONG>(r.bottom, p.y + 2);
}

// The bytes of a clipboard block, or false when there is none.
bool TakeClipboardBytes(UINT format, std::vector<BYTE>& out) {
    HGLOBAL h = GetClipboardData(format);
    if (!h) return false;
    const void* p = GlobalLock(h);
    if (!p) return false;
    // GlobalSize gives the size of the block, which may be more than was asked for when it was
    // allocated, so out can end in extra bytes.
    const size_t n = GlobalSize(h);
    // The bytes are copied while the block is locked. The handle still belongs to the clipboard,
    // so it is unlocked but not freed.
    out.assign(static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    GlobalUnlock(h);
    return true;
}

// The rectangle and origin of a copy: the selection's, widened for the
// other ends of lines that a Drag-tool selection stretches by one end.
void CopyArea(const PelkObjList& f, int editState, CRect& rect, CPoint& origin) {
    // For other selections rect and origin stay exactly as the caller passed them in.
    if (!(editState & kEditDragTool)) return;
    bool any = false;
    for (CPelkObj* obj : f) {
        if ((obj->m_nFlags & kPelkDeleted) || !IsLine(obj)) continue;
        // A match below means that exactly one end of the line is held, and the rectangle is
        // widened by the opposite end. A line held by both ends matches neither case.
        const DWORD ends = obj->m_nFlags & kPelkBothEnds;
        const CPelkLine* line = static_cast<const CPelkLine*>(obj);
        if (ends == (kPelkSelected | kPelkFirstEnd)) {
            Widen(rect, line->GetEndPoint());
            any = true;
        } else if (ends == (kPelkSelected | kPelkSecondEnd)) {
            Widen(rect, line->GetPosition());
            any = true;
        }
    }
    // The origin moves only when the rectangle was widened. A far end at x 40 makes rect.left 38,
    // and rounding up brings the origin back to 40.
    if (any) origin = CPoint(RoundUp10(rect.left), RoundUp10(rect.top));
}

} // namespace

UINT PelkClipboardFormat() {
    return RegisterClipboardFormat(kClipboardFormatName);
}

// Neither query needs the clipboard to be open.
BOOL IsPasteAvailable() {
    return IsClipboardFormatAvailable(PelkClipboardFormat()) || IsClipboardFormatAvailable(CF_TEXT);
}

bool CPelkDoc::MakeClipboardData(std::vector<BYTE>& out) {
    CRect rect = m_rcSelection;
    CPoint origin = m_ptRef;
    PelkObjList& f = GetFloatingList();
    CopyArea(f, m_nEditState, rect, origin);
    // Stored relative to the origin so that PasteStream can add the paste point. Left 38 with
    // origin 40 is stored as -2, and a paste at x 200 puts the left edge at 198.
    const CRect relative(rect.left - origin.x, rect.top - origin.y, rect.right - origin.x,
                         rect.bottom - origin.y);
    StreamContext ctx;
    ctx.store = &m_params;
    ctx.findPart = m_pfnFindPart;
    StreamWriteResult written = WriteClipboardData(f, relative, origin, ctx);
    if (!written.ok) {
        CString text("The selection could not be copied.  ");
        for (const std::string& p : ctx.problems)
            text += CString("\r\n" + p);
        MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only on success, so after a failure out still holds what the caller had in it.
    out.swap(written.bytes);
    return true;
}

// Copy as bitmap: the DIB of the selection, drawn by the view's hook.
static bool MakeClipboardBitmap(CPelkDoc& doc, std::vector<BYTE>& out) {
    if (!doc.m_pfnWriteSheetDib) return false;
    CRect rect = doc.m_rcSelection;
    CPoint origin = doc.m_ptRef;
    PelkObjList& f = doc.GetFloatingList();
    CopyArea(f, doc.m_nEditState, rect, origin);
    // Parts reach beyond their body with pins, name and number.
    for (CPelkObj* obj : f) {
        if ((obj->m_nFlags & kPelkDeleted) || obj->GetType() != kPelkTypePart) continue;
        CRect full;
        static_cast<const CPelkPart*>(obj)->GetFullRect(full);
        rect = UnionRectIncl(rect, full);
    }
    // The rectangle's edges are part of it.
    rect.right += 1;
    // The hook gets exclusive right and bottom edges: 100 to 200 with both edges included becomes
    // 100 to 201, which is 101 units.
    rect.bottom += 1;
    CMemFile file(32768);
    if (!doc.m_pfnWriteSheetDib(file, f, rect)) return false;
    out = file.Detach();
    return true;
}

// The data and its memory block are complete before the clipboard is opened, so a failure up to
// that point leaves the earlier clipboard contents in place.
void CPelkDoc::CopySelection(int bitmap) {
    std::vector<BYTE> data;
    const bool made = bitmap ? MakeClipboardBitmap(*this, data) : MakeClipboardData(data);
    if (!made || data.empty()) return;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, data.size());
    if (!h) return;
    void* p = GlobalLock(h);
    if (!p) {
        GlobalFree(h);
        return;
    }
    std::memcpy(p, data.data(), data.size());
    GlobalUnlock(h);
    if (!OpenClipboard(this)) {
        GlobalFree(h);
        return;
    }
    EmptyClipboard();
    // Once SetClipboardData succeeds the system owns h and it must not be freed here. Only a
    // refused handle is still ours to free.
    if (!SetClipboardData(bitmap ? CF_DIB : PelkClipboardFormat(), h)) GlobalFree(h);
    CloseClipboard();
}

void CPelkDoc::CutSelection() {
    CopySelection(0);
    DeleteSelection();
}

int CPelkDoc::PasteStream(const std::vector<BYTE>& data, CPoint pt) {
    if (m_nEditState != 0) return 0;
    StreamContext ctx;
    ctx.store = &m_params;
    ctx.findPart = m_pfnFindPart;
    StreamReadResult res = ReadSchematicStream(SchematicLayout::ByteView(data), &pt, ctx);
    PelkObjList& f = GetFloatingList();
    int n = 0;
    for (auto& obj : res.objects) {
        // An object skipped here stays owned by res, is freed with it and does not count towards
        // n.
        if (!obj || (obj->m_nFlags & kPelkDeleted)) continue;
        // Pasted objects move to the current edit layer; with an edit layer outside 0 to 15 they
        // keep the layer they were read with.
        if (m_nEditLayer >= 0 && m_nEditLayer <= 15) obj->m_nLayer = m_nEditLayer;
        // Ownership passes from res to the floating list, which holds plain pointers.
        f.push_back(obj.release());
        ++n;
    }
    // Unlike ReadFileImage, a paste with no missing parts leaves the earlier missing-parts report
    // untouched.
    if (!ctx.missingPartWords.empty()) {
        m_missingPartWords = ctx.missingPartWords;
        m_strMissingParts = ctx.missingPartsText;
        m_bMissingParts = 1;
    }
    if (res.headerRead) {
        m_ptRef = pt;
        const SchematicHeader& h = res.header;
        // The free-size code marks a header whose rectangle is relative to the origin, as
        // MakeClipboardData builds it.
        if (h.sheetCode == SchematicLayout::kSheetFree) {
            m_rcSelection = CRect(h.rect.left + pt.x, h.rect.top + pt.y, h.rect.right + pt.x,
                                  h.rect.bottom + pt.y);
        } else {
            // A code outside 0 to 4 falls back to preset 0, which keeps the index within the
            // preset tables.
            const int code = h.sheetCode >= 0 && h.sheetCode < 5 ? h.sheetCode : 0;
            m_rcSelection = CRect(pt.x, pt.y, SchematicLayout::kSheetPresetWidth[code],
                                  SchematicLayout::kSheetPresetHeight[code]);
        }
    }
    // One object gives 2 + 8 = 10, several give 1 + 8 = 9, and none leaves no edit pending. This
    // also runs after a broken-off read, so the objects that did arrive float as a normal
    // selection.
    m_nEditState = n == 0 ? 0 : (n == 1 ? kEditSingle | kEditNew : kEditMulti | kEditNew);
    if (!res.ok) {
        CString text("The clipboard data is damaged; only what came before the damage was "
                     "pasted.  ");
        for (const std::string& p : ctx.problems)
            text += CString("\r\n" + p);
        MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    return res.ok ? 1 : 0;
}

int CPelkDoc::PasteText(const std::vector<BYTE>& text, int textKind, CPoint pt) {
    if (m_nEditState != 0) return 0;
    // The edit layer is handed to the reader, so the loop below does not set it as PasteStream
    // does.
    TextPasteResult r = ReadTextPaste(SchematicLayout::ByteView(text), textKind, pt, m_nEditLayer);
    PelkObjList& f = GetFloatingList();
    for (auto& obj : r.objects)
        f.push_back(obj.release());
    m_ptRef = pt;
    m_rcSelection = r.rect;
    // Releasing the pointers empties them but does not shrink the vector, so its size is still the
    // number of pasted objects.
    const size_t n = r.objects.size();
    m_nEditState = n == 0 ? 0 : (n == 1 ? kEditSingle | kEditNew : kEditMulti | kEditNew);
    return 1;
}

void CPelkDoc::PasteClipboard(CPoint pt, int textKind) {
    if (m_nEditState != 0) return;
    const UINT privateFormat = PelkClipboardFormat();
    UINT format = 0;
    // The private format wins when both are present; text is only the fallback.
    if (IsClipboardFormatAvailable(privateFormat))
        format = privateFormat;
    else if (IsClipboardFormatAvailable(CF_TEXT))
        format = CF_TEXT;
    else
        return;
    if (!OpenClipboard(this)) return;
    std::vector<BYTE> data;
    const bool got = TakeClipboardBytes(format, data);
    // Closed before the data is parsed, because the message boxes further on would otherwise keep
    // the clipboard locked for other programs while they wait.
    CloseClipboard();
    if (!got) return;
    if (format == CF_TEXT) {
        PasteText(data, textKind, pt);
    } else {
        PasteStream(data, pt);
        MessageBox("Change the Parts Number of pasted component.   \r\nDuplicated Parts Number "
                   "may cause problem!!  ",
                   MB_OK | MB_ICONEXCLAMATION);
    }
    PelkObjList& f = GetFloatingList();
    // With nothing pasted no edit may stay pending, since a nonzero state would make the next
    // paste return at once.
    if (f.empty()) {
        m_nEditState = 0;
        return;
    }
    m_nEditState = (f.size() == 1 ? kEditSingle : kEditMulti) | kEditNew;
    MarkChanged();
}
