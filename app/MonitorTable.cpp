/*
 * Builds the template table on first use from the part dispatch table and one row for the
 * schematic, and answers lookups from it. A member number that is out of range, used twice or left
 * without a row raises a logic_error, so a finished table has no gaps.
 */
#include "app/MonitorTable.h"

#include <cstring>
#include <stdexcept>

#include "fw/gdi/gdi.h"

namespace {

// The schematic view's template and one per monitor of the part dispatch
// table, in member order.
struct Table {
    TemplateEntry entries[kTemplateCount] = {};

    Table() {
        bool filled[kTemplateCount] = {};
        auto put = [&](const TemplateEntry& e) {
            if (e.member < 1 || e.member > kTemplateCount || filled[e.member - 1])
                throw std::logic_error("template table: member numbers");
            filled[e.member - 1] = true;
            entries[e.member - 1] = e;
        };
        put({kSchematicMember, "CPelkView", nullptr, 1, MonitorOpen::Schematic});
        // The rows keep pointers to the dispatch entries' strings, so those entries must stay in
        // place and unchanged as long as this table is used.
        for (const PartDispatchEntry& d : PartDispatchTable())
            if (d.HasMonitor())
                put({d.templateMember, d.viewClass.c_str(), d.Keyword(), d.templateOrder, d.open});
        for (bool f : filled)
            if (!f) throw std::logic_error("template table: a member has no template");
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

} // namespace

const TemplateEntry* TemplateTable() {
    return TheTable().entries;
}

const TemplateEntry* FindTemplateEntry(const char* partType) {
    const PartDispatchEntry* d = FindPartDispatch(partType);
    return d && d->HasMonitor() ? &TheTable().entries[d->templateMember - 1] : nullptr;
}

IMPLEMENT_DYNCREATE(CMonitorStandInView, CScrollView)

void CMonitorStandInView::OnDraw(CDC* pDC) {
    (void)pDC;
}
