/*
 * Joins the hand-written rows of monitor and dialog data to the part type table, and keeps two
 * registries filled at run time: the parameter dialogs to run and the monitor view classes. The
 * joined table is built on first use and is indexed by part type index; rows that do not match the
 * part types make that first use throw std::logic_error. Keyword lookups go through FindPartType
 * to the index. RunParameterDialog walks the dialog rows in compare order and only then looks in
 * the registry, so a type can have a dialog row with nothing installed.
 */
#include "schematic/PartDispatch.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using M = MonitorOpen;

// The three numbers are independent of each other: CHBLPF is compared 37th, but its template is
// member 41 and is registered 29th. No row uses member 53 or order 1.
struct Row {
    const char* keyword;
    int dialogOrder;    // 0: no parameter dialog
    int templateMember; // 0: no monitor template
    int templateOrder;
    MonitorOpen open;
};

// In the order Change Parameters compares the keywords; the two types
// without a parameter dialog last.
// clang-format off
const Row kRows[] = {
    {"WAVIN", 1, 19, 49, M::PerPart},
    {"WAVOUT", 2, 20, 50, M::PerPartSink},
    {"LINEIN", 3, 17, 47, M::PerPart},
    {"LINEOUT", 4, 18, 48, M::PerPartSink},
    {"TXTIN", 5, 15, 45, M::PerPart},
    {"TXTOUT", 6, 16, 46, M::PerPartSink},
    {"DELAY", 7, 1, 6, M::PerPart},
    {"QTZ", 8, 2, 7, M::PerPart},
    {"MULTI2", 9, 3, 8, M::PerPart},
    {"MULTIP", 10, 4, 9, M::PerPart},
    {"ADDER", 11, 5, 10, M::PerPart},
    {"SUBTR", 12, 6, 11, M::PerPart},
    {"DECIM", 13, 7, 5, M::PerPart},
    {"INTPL", 14, 8, 12, M::PerPart},
    {"FUNCABS", 15, 9, 4, M::PerPart},
    {"FUNCPOLY", 16, 10, 13, M::PerPart},
    {"FIRFIL", 17, 51, 44, M::PerPart},
    {"GENER", 18, 52, 3, M::PerType},
    {"SIGGEN", 19, 54, 2, M::PerPart},
    {"IIRFIL", 20, 22, 14, M::PerPart},
    {"BIQUAD", 21, 23, 15, M::PerPart},
    {"BIQUAD8", 22, 24, 16, M::PerPart},
    {"GRAEQ", 23, 49, 42, M::PerPart},
    {"PARAEQ", 24, 50, 43, M::PerPart},
    {"LOWSH", 25, 25, 17, M::PerPart},
    {"HIGHSH", 26, 26, 18, M::PerPart},
    {"PEAKING", 27, 27, 19, M::PerPart},
    {"NOTCH", 28, 28, 20, M::PerPart},
    {"RMZLPF", 29, 29, 21, M::PerPart},
    {"RMZHPF", 30, 30, 22, M::PerPart},
    {"RMZBPF", 31, 31, 23, M::PerPart},
    {"RMZBRF", 32, 32, 24, M::PerPart},
    {"WINLPF", 33, 33, 25, M::PerPart},
    {"WINHPF", 34, 34, 26, M::PerPart},
    {"WINBPF", 35, 35, 27, M::PerPart},
    {"WINBRF", 36, 36, 28, M::PerPart},
    {"CHBLPF", 37, 41, 29, M::PerPart},
    {"CHBHPF", 38, 42, 30, M::PerPart},
    {"CHBBPF", 39, 43, 31, M::PerPart},
    {"CHBBRF", 40, 44, 32, M::PerPart},
    {"ICHBLPF", 41, 37, 33, M::PerPart},
    {"ICHBHPF", 42, 38, 34, M::PerPart},
    {"ICHBBPF", 43, 39, 35, M::PerPart},
    {"ICHBBRF", 44, 40, 36, M::PerPart},
    {"BTWLPF", 45, 45, 37, M::PerPart},
    {"BTWHPF", 46, 46, 38, M::PerPart},
    {"BTWBPF", 47, 48, 40, M::PerPart},
    {"BTWBRF", 48, 47, 39, M::PerPart},
    {"BMPIN", 49, 12, 52, M::PerType},
    {"BMPOUT", 50, 13, 53, M::PerType},
    {"SCOPE", 51, 21, 41, M::Scope},
    {"FFTMON", 52, 14, 51, M::PerPartSink},
    {"HIST", 0, 11, 54, M::PerType},
    {"CNTRST", 0, 0, 0, M::None},
};
// clang-format on

std::vector<PartDispatchEntry> BuildTable() {
    // Sized first and filled by type index, so the result follows the part type table whatever the
    // order of kRows.
    std::vector<PartDispatchEntry> table(kPartTypeCount);
    std::vector<bool> seen(kPartTypeCount, false);
    for (const Row& row : kRows) {
        const PartType* type = FindPartType(row.keyword);
        // An unknown keyword has no index to write to, and a repeated one would silently replace
        // the earlier row.
        if (!type || seen[type->index])
            throw std::logic_error(std::string("part dispatch table, ") + row.keyword);
        seen[type->index] = true;
        PartDispatchEntry& e = table[type->index];
        e.type = type;
        e.dialogOrder = row.dialogOrder;
        e.templateMember = row.templateMember;
        e.templateOrder = row.templateOrder;
        e.open = row.open;
        // The stem makes the class names, not the keyword: CHBLPF has the stem ChvLpf and gets
        // CChvLpfView and CChvLpfPara.
        e.viewClass = std::string("C") + type->stem + "View";
        if (row.dialogOrder > 0) e.dialogClass = std::string("C") + type->stem + "Para";
    }
    // A false left here means that a part type was added without a row in kRows. Its entry would
    // keep a null type, which Keyword() dereferences.
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        throw std::logic_error("part dispatch table: a part type has no row");
    return table;
}

std::map<int, std::function<void()>>& Dialogs() {
    // Being local to the function, the map exists from the first call on, even when that call
    // comes from the constructor of a global in another file.
    static std::map<int, std::function<void()>> dialogs; // by part type index
    return dialogs;
}

} // namespace

const std::vector<PartDispatchEntry>& PartDispatchTable() {
    // When BuildTable throws, the static stays unbuilt and the next call tries again.
    static const std::vector<PartDispatchEntry> table = BuildTable();
    return table;
}

const PartDispatchEntry* FindPartDispatch(const char* keyword) {
    if (!keyword || !*keyword) return nullptr;
    const PartType* type = FindPartType(keyword);
    return type ? &PartDispatchTable()[type->index] : nullptr;
}

std::vector<const PartDispatchEntry*> ParameterDialogOrder() {
    std::vector<const PartDispatchEntry*> out;
    for (const PartDispatchEntry& e : PartDispatchTable())
        if (e.HasParameterDialog()) out.push_back(&e);
    // std::sort may reorder equal elements, but the dialog orders 1 to 52 are distinct, so the
    // result is fixed. The pointers lead into the static table and outlive this vector.
    std::sort(out.begin(), out.end(), [](const PartDispatchEntry* a, const PartDispatchEntry* b) {
        return a->dialogOrder < b->dialogOrder;
    });
    return out;
}

bool RegisterParameterDialog(const char* keyword, std::function<void()> run) {
    const PartDispatchEntry* e = FindPartDispatch(keyword);
    if (!e || !e->HasParameterDialog()) return false;
    // A second registration replaces the first. Removing a dialog that was not installed still
    // returns true.
    if (run)
        Dialogs()[e->type->index] = std::move(run);
    else
        Dialogs().erase(e->type->index);
    return true;
}

namespace {
// Keyed by the keyword text and not by type index, so a keyword is stored without being checked
// against the part types.
std::map<std::string, const CRuntimeClass*>& MonitorClasses() {
    static std::map<std::string, const CRuntimeClass*> classes;
    return classes;
}
} // namespace

void RegisterMonitorViewClass(const char* partType, const CRuntimeClass* viewClass) {
    if (!partType) return;
    if (viewClass)
        MonitorClasses()[partType] = viewClass;
    else
        MonitorClasses().erase(partType);
}

const CRuntimeClass* MonitorViewClass(const char* partType) {
    if (!partType) return nullptr;
    auto it = MonitorClasses().find(partType);
    return it == MonitorClasses().end() ? nullptr : it->second;
}

ParameterDialogResult RunParameterDialog(const char* keyword) {
    // The first row in compare order whose keyword equals exactly.
    for (const PartDispatchEntry* e : ParameterDialogOrder()) {
        // A null keyword matches no row, so the loop runs out and the result is NoDialog.
        if (!keyword || std::strcmp(e->Keyword(), keyword) != 0) continue;
        auto it = Dialogs().find(e->type->index);
        if (it == Dialogs().end()) return ParameterDialogResult::NotRegistered;
        // A copy: the dialog may register or remove dialogs while it runs.
        std::function<void()> run = it->second;
        run();
        return ParameterDialogResult::Ran;
    }
    return ParameterDialogResult::NoDialog;
}
