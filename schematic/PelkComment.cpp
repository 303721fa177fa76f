/*
 * Places, mirrors, copies and stores one piece of free text. The extent fields tie the methods
 * together: while m_bExtentValid is 0, bounds and mirroring fall back on 8 units per byte, and
 * copying or reading clears the flag so that the text is measured again. WriteRecord and
 * ReadRecord share one layout, a fixed part followed by the text bytes.
 */
#include "schematic/PelkComment.h"

#include <string>

#include "fw/core/CArchive.h"
#include "fw/core/cp932.h"
#include "schematic/RectUtil.h"
#include "schematic/SchematicStream.h"

using namespace SchematicLayout;

IMPLEMENT_SERIAL(CPelkComment, CPelkObj, 1)

CRect CPelkComment::GetBoundRect() const {
    if (m_bExtentValid) return CRect(m_x, m_y - m_cyText - 2, m_x + m_cxText, m_y - 2);
    // Unmeasured, a 5-byte text at (100, 50) in style 0 gives x 100..140 and y 40..48.
    const int w = 8 * m_pszText.GetLength();
    return m_nStyle == 1 ? CRect(m_x, m_y - 18, m_x + w, m_y - 2)
                         : CRect(m_x, m_y - 10, m_x + w, m_y - 2);
}

DWORD CPelkComment::HitTestRect(const CRect& area) const {
    return RectsTouch(GetBoundRect(), area) ? kPelkBothEnds : 0;
}

// The right end becomes the new left end, since the text itself is not reversed: x 60, width 40
// and m 100 give 200 - 60 - 40 = 100.
void CPelkComment::MirrorAboutX(int m) {
    const int width = m_bExtentValid ? m_cxText : 8 * m_pszText.GetLength();
    m_x = 2 * m - m_x - width;
}

CPelkObj* CPelkComment::Clone() const {
    CPelkComment* p = PelkNew<CPelkComment>();
    if (p) {
        p->CopyBase(*this);
        p->m_pszText = m_pszText;
        p->m_cxText = m_cxText;
        p->m_cyText = m_cyText;
        p->m_bExtentValid = 0; // a copy measures itself when drawn
    }
    return p;
}

DWORD CPelkComment::IntersectsRect(const CRect& clip, int) const {
    // Culling by the estimate could keep a comment from being drawn and so from being measured.
    if (!m_bExtentValid) return kPelkDrawAll;
    return RectsTouch(GetBoundRect(), clip) ? kPelkDrawAll : 0;
}


int CPelkComment::WriteRecord(std::vector<BYTE>& out, const CPoint* origin, StreamContext&) const {
    if (m_pszText.IsEmpty()) return 1; // an empty comment is not stored
    const std::size_t n = Cp932TruncateLength(m_pszText.str(), kCommentMax);
    const int len = kCommentFixedLength + static_cast<int>(n);
    const std::size_t at =
        PelkRecord::Begin(out, kRecComment, len, RecordFlags(0), GetPosition(), origin);
    ByteFill rec(out.data() + at, static_cast<std::size_t>(len));
    rec.I16(kCommentTotalLength, len);
    rec.U8(kCommentStyle, static_cast<BYTE>(m_nStyle & 1));
    rec.U8(kCommentTextLength, static_cast<BYTE>(n));
    rec.Bytes(kCommentText, m_pszText.str().data(), n);
    return 1;
}

int CPelkComment::ReadRecord(ByteCursor& in, int type, const CPoint* origin, StreamContext& ctx) {
    ByteView body;
    if (type != kRecComment) {
        PelkRecord::Refuse(ctx, "A comment record has the wrong type byte.");
        return 0;
    }
    if (!PelkRecord::Take(in, type, kCommentFixedLength, ctx, body)) return 0;
    std::uint8_t flags = 0, style = 0, n = 0;
    std::int16_t total = 0;
    body.U8(BodyOffset(kObjFlags), flags);
    body.I16(BodyOffset(kCommentTotalLength), total);
    body.U8(BodyOffset(kCommentStyle), style);
    body.U8(BodyOffset(kCommentTextLength), n);
    const int textBytes = total - kCommentFixedLength;
    // This also refuses a total below the fixed length: textBytes is then negative and even n = 0
    // exceeds it, so the cast below gets no negative count.
    if (n > textBytes) {
        ctx.problems.push_back("A comment record of " + std::to_string(total) +
                               " bytes cannot hold its text of " + std::to_string(n) + " bytes.");
        return 0;
    }
    ByteView text;
    // Takes every byte the total announces, even beyond n, so that the cursor ends behind the
    // whole record.
    if (!in.Take(static_cast<std::size_t>(textBytes), text)) {
        ctx.problems.push_back("The schematic data ends inside a comment record (" +
                               std::to_string(kCommentFixedLength + in.Remaining()) + " of " +
                               std::to_string(total) + " bytes).");
        return 0;
    }
    std::string s;
    text.Bytes(0, n, s);
    const std::size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    // Members change from here on, so a refused record leaves the object as it was.
    m_nFlags = 0;
    m_nStyle = style & 1;
    m_nLayer = flags >> kFlagsLayerShift;
    SetPosition(PelkRecord::Point(body, kObjX, origin));
    m_pszText = CString(s);
    m_bExtentValid = 0;
    return 1;
}
