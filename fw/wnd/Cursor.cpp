/*
 * Turns cursor ids into handles and tells the host which shape to show. A handle is just the id
 * cast to a pointer, so nothing is allocated or freed. Custom images must be registered before
 * LoadCursor or ShapeOf can recognise their ids. SetCursor records the handle in the shared window
 * state, and ApplyCursor turns it into a shape, with an image for a custom one, and hands it to
 * the host.
 */
#include "fw/wnd/Cursor.h"

#include <map>

#include "fw/wnd/WndState.h"

namespace fw {
namespace {

std::map<UINT, CursorImage>& Registry() {
    static std::map<UINT, CursorImage> r;
    return r;
}

struct Standard {
    UINT_PTR id;
    CursorShape shape;
};
constexpr Standard kStandard[] = {
    {IDC_ARROW, CursorShape::Arrow},
    {IDC_IBEAM, CursorShape::IBeam},
    {IDC_WAIT, CursorShape::Wait},
    {IDC_CROSS, CursorShape::Cross},
    {IDC_UPARROW, CursorShape::UpArrow},
    {IDC_SIZENWSE, CursorShape::SizeNWSE},
    {IDC_SIZENESW, CursorShape::SizeNESW},
    {IDC_SIZEWE, CursorShape::SizeWE},
    {IDC_SIZENS, CursorShape::SizeNS},
    {IDC_SIZEALL, CursorShape::SizeAll},
    {IDC_NO, CursorShape::No},
    {IDC_HAND, CursorShape::Hand},
};

UINT_PTR IdOf(HCURSOR c) {
    return reinterpret_cast<UINT_PTR>(c);
}

} // namespace

void RegisterCursor(UINT id, CursorImage image) {
    Registry()[id] = std::move(image);
}

const CursorImage* FindCursorImage(UINT id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? nullptr : &it->second;
}

CursorShape ShapeOf(HCURSOR cursor) {
    UINT_PTR id = IdOf(cursor);
    for (const Standard& s : kStandard)
        if (s.id == id) return s.shape;
    // The range test comes before the narrowing cast, which could otherwise turn a large handle
    // value into some registered id.
    if (id <= 0xFFFF && FindCursorImage(static_cast<UINT>(id))) return CursorShape::Custom;
    return CursorShape::Arrow;
}

} // namespace fw

// Gives null for an id that is neither standard nor registered.
HCURSOR LoadCursor(const void*, UINT_PTR id) {
    for (const auto& s : fw::kStandard)
        if (s.id == id) return reinterpret_cast<HCURSOR>(id);
    if (id <= 0xFFFF && fw::FindCursorImage(static_cast<UINT>(id)))
        return reinterpret_cast<HCURSOR>(id);
    return nullptr;
}

namespace fw::detail {
void ApplyCursor() {
    auto& st = State();
    if (!st.cursorChanged) return;
    st.cursorChanged = false;
    HCURSOR c = st.cursor;
    // A null handle means no cursor, while an unknown one falls back to the arrow.
    CursorShape shape = c ? ShapeOf(c) : CursorShape::None;
    const CursorImage* img = nullptr;
    if (shape == CursorShape::Custom)
        img = FindCursorImage(static_cast<UINT>(reinterpret_cast<UINT_PTR>(c)));
    GetHost().SetCursor(shape, img);
}
} // namespace fw::detail

HCURSOR SetCursor(HCURSOR hCursor) {
    auto& st = fw::detail::State();
    HCURSOR old = st.cursor;
    st.cursorChanged = true;
    st.cursor = hCursor;
    // Inside a message the host learns the cursor once the message is done.
    if (st.dispatchDepth == 0) fw::detail::ApplyCursor();
    return old;
}

HCURSOR GetCursor() {
    return fw::detail::State().cursor;
}

int ShowCursor(BOOL bShow) {
    auto& st = fw::detail::State();
    // Calls add up: starting from 0, two hides give -2, and the cursor shows again only after two
    // shows.
    st.cursorShowCount += bShow ? 1 : -1;
    fw::GetHost().ShowCursor(st.cursorShowCount >= 0);
    return st.cursorShowCount;
}
