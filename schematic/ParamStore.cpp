/*
 * Keeps one table per part type and moves parameters between those tables and the schematic's
 * parts by parts number. A record is free while its string 0 is empty; searching, claiming and
 * freeing all rest on that rule. A whole schematic is read as BeginRebind, ImportSlots for its
 * parts, then EndRebind, which binds the collected values in one pass, while RebindNumbers does a
 * similar binding from a list of numbers alone. Both finish by moving records into part order, so
 * a record index noted earlier may then belong to another part.
 */
#include "schematic/ParamStore.h"

#include <climits>
#include <cstdint>
#include <cstring>

// The six parallel-array tables: entry r of array i is "string i of entry r".
class ParamStore::ArrayTable : public ParamStore::Table {
  public:
    explicit ArrayTable(const PartType& type) : Table(type) {
        for (int r = 0; r < kRecordsPerTable; ++r)
            Reset(r);
    }
    CString& Str(int r, int i) override { return m_entries[r][i]; }
    int* ScaleFlag(int) override { return nullptr; }
    // An entry is 25 strings wide whatever the type, so the type's defaults are read only up to
    // stringCount and the columns beyond it are made empty.
    void Reset(int r) override {
        for (int i = 0; i < kMaxRecordStrings; ++i)
            m_entries[r][i] = i < Type().stringCount ? Type().defaults[i] : CString();
    }
    void ResetNumeric(int) override {}
    // The entries go through a full copy because a target may still be needed as a source: with
    // order starting 2, 0, 1, entry 0 receives the former entry 2 while entry 1 still needs the
    // former entry 0. Each old entry is moved from, so order must name every index exactly once.
    void Reorder(const int (&order)[kRecordsPerTable]) override {
        CString old[kRecordsPerTable][kMaxRecordStrings];
        for (int r = 0; r < kRecordsPerTable; ++r)
            for (int i = 0; i < kMaxRecordStrings; ++i)
                old[r][i] = std::move(m_entries[r][i]);
        for (int r = 0; r < kRecordsPerTable; ++r)
            for (int i = 0; i < kMaxRecordStrings; ++i)
                m_entries[r][i] = std::move(old[order[r]][i]);
    }

  private:
    CString m_entries[kRecordsPerTable][kMaxRecordStrings];
};

namespace {

// Types whose parts the schematic reader hands over but whose entries it
// neither fills nor frees: GENER (nothing kept in the file) and CNTRST and
// HIST (only counted; the analysis gives them their numbers).
bool RebindsEntries(const PartType& type) {
    return type.StoresInFile();
}

// Types whose parts a read counts: every type with a record, and CNTRST and
// HIST, which the analysis numbers by that count.  A GENER part keeps
// nothing in the file and counts nothing, so reading never changes the
// part count that proposes new parts numbers.
bool CountedOnRead(const PartType& type) {
    return RebindsEntries(type) || std::strcmp(type.keyword, "CNTRST") == 0 ||
           std::strcmp(type.keyword, "HIST") == 0;
}

} // namespace

ParamStore::ParamStore() {
    m_tables.reserve(kPartTypeCount);
    // FindTable uses PartType::index as the position in m_tables, so exactly one table must be
    // pushed per pass. A new record kind needs its own case here; without one nothing is pushed
    // and the later tables shift down by one.
    for (int t = 0; t < kPartTypeCount; ++t) {
        const PartType& type = GetPartType(t);
        switch (type.kind) {
        case RecordKind::Block:
            m_tables.push_back(std::make_unique<RecordTable<BlockParams>>(type));
            break;
        case RecordKind::IirDesign:
            m_tables.push_back(std::make_unique<RecordTable<IirDesignParams>>(type));
            break;
        case RecordKind::IirEq:
            m_tables.push_back(std::make_unique<RecordTable<IirEqParams>>(type));
            break;
        case RecordKind::Biquad:
            m_tables.push_back(std::make_unique<RecordTable<BiquadParams>>(type));
            break;
        case RecordKind::CoeffFile:
            m_tables.push_back(std::make_unique<RecordTable<CoeffFileParams>>(type));
            break;
        case RecordKind::FirDesign:
            m_tables.push_back(std::make_unique<RecordTable<FirDesignParams>>(type));
            break;
        case RecordKind::FirEq:
            m_tables.push_back(std::make_unique<RecordTable<FirEqParams>>(type));
            break;
        case RecordKind::SigGenFft:
            m_tables.push_back(std::make_unique<RecordTable<SigGenFftParams>>(type));
            break;
        case RecordKind::SampleFile:
            m_tables.push_back(std::make_unique<RecordTable<SampleFileParams>>(type));
            break;
        case RecordKind::LineAudio:
            m_tables.push_back(std::make_unique<RecordTable<LineAudioParams>>(type));
            break;
        case RecordKind::Arrays:
            m_tables.push_back(std::make_unique<ArrayTable>(type));
            break;
        }
    }
}

ParamStore::~ParamStore() = default;

ParamStore::Table* ParamStore::FindTable(const char* keyword) {
    const PartType* type = FindPartType(keyword);
    return type ? m_tables[static_cast<size_t>(type->index)].get() : nullptr;
}

const ParamStore::Table* ParamStore::FindTable(const char* keyword) const {
    return const_cast<ParamStore*>(this)->FindTable(keyword);
}

// ResolveKey reads the query under the same lock, so it can't be replaced in the middle of a call.
void ParamStore::SetSelectedPartQuery(SelectedPartQuery query) {
    auto lock = Lock();
    m_selectedPart = std::move(query);
}

// The two reserved words are replaced and other text is returned unchanged as a parts number.
// Without a query "SelectedPart" gives an empty string, for which GetParams returns an empty
// record and SetParams writes nothing. The query runs with the store locked; the lock is
// recursive, so it may call back into the store on the same thread.
CString ParamStore::ResolveKey(const char* keyword, const CString& key,
                               const CString& viewTitle) const {
    if (key == "SelectedPart") {
        auto lock = Lock();
        return m_selectedPart ? m_selectedPart(keyword) : CString();
    }
    if (key == "ViewTitle") return viewTitle;
    return key;
}

// The delay m of a DELAY record as atoi reads it; the accessors move entries
// 0..m, so m is kept within the 400-entry lines (-1: none).
int ParamStore::ParseDelay(const CString& s) {
    const char* p = s.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Saturating inside the loop also keeps a very long run of digits from overflowing v.
        if (v > kMaxTaps) v = kMaxTaps; // saturate: anything larger is clamped below
    }
    if (negative && v > 0) return -1;
    return static_cast<int>(v > kMaxTaps - 1 ? kMaxTaps - 1 : v);
}

// The index limit is the type's own string count, not the width of the storage. No lock is taken
// here, so a caller sharing the store between threads holds Lock() while it uses the pointer. The
// address stays valid, but a rebind may put another part's string there.
CString* ParamStore::String(const char* keyword, int r, int i) {
    Table* table = FindTable(keyword);
    if (!table || r < 0 || r >= kRecordsPerTable || i < 0 || i >= table->Type().stringCount)
        return nullptr;
    return &table->Str(r, i);
}

const CString* ParamStore::String(const char* keyword, int r, int i) const {
    return const_cast<ParamStore*>(this)->String(keyword, r, i);
}

int ParamStore::FindRecord(const char* keyword, const CString& partsNo) const {
    auto lock = Lock();
    const Table* table = FindTable(keyword);
    return table ? table->Find(partsNo) : -1;
}

int ParamStore::FindFreeRecord(const char* keyword) const {
    auto lock = Lock();
    const Table* table = FindTable(keyword);
    return table ? table->FindFree() : -1;
}

// A free entry is only reported, not claimed: it stays free until the caller writes string 0, and
// the result alone does not tell a match from a free entry.
int ParamStore::FindArrayEntry(const char* keyword, const CString& partsNo) const {
    auto lock = Lock();
    const Table* table = FindTable(keyword);
    if (!table) return -1;
    const int r = table->Find(partsNo);
    return r >= 0 ? r : table->FindFree();
}

void ParamStore::ResetRecord(const char* keyword, int r) {
    auto lock = Lock();
    Table* table = FindTable(keyword);
    if (table && r >= 0 && r < kRecordsPerTable) table->Reset(r);
}

// Only string 0 changes, so parameters, coefficients, filter state and the count stay with the
// part. An empty oldNo matches nothing and therefore can't give a number to a free record.
bool ParamStore::RenamePart(const char* keyword, const CString& oldNo, const CString& newNo) {
    auto lock = Lock();
    Table* table = FindTable(keyword);
    const int r = table ? table->Find(oldNo) : -1;
    if (r < 0) return false;
    table->Str(r, 0) = newNo;
    return true;
}

int ParamStore::GetCount(const char* keyword) const {
    auto lock = Lock();
    const Table* table = FindTable(keyword);
    return table ? table->count : 0;
}

// The count is a separate figure that is stored as given; it is not derived from the records that
// hold a number.
void ParamStore::SetCount(const char* keyword, int count) {
    auto lock = Lock();
    if (Table* table = FindTable(keyword)) table->count = count;
}

void ParamStore::ResetPartCounts() {
    auto lock = Lock();
    for (auto& table : m_tables)
        table->count = 0;
}

int ParamStore::SumPartCounts() const {
    auto lock = Lock();
    int sum = 0;
    for (const auto& table : m_tables)
        sum += table->count;
    return sum;
}

void ParamStore::ResetFeedbackMarkers() {
    auto lock = Lock();
    const CString zero("0");
    // The table pointer is used without a null test, so these three keywords must stay in the part
    // type table. Free records are set as well.
    for (const char* keyword : {"ADDER", "MULTI2", "SUBTR"}) {
        Table* table = FindTable(keyword);
        for (int r = 0; r < kRecordsPerTable; ++r)
            table->Str(r, 4) = zero;
    }
}

// Counts record positions, not tables: the break leaves the table loop at the first match. A
// number held in record 0 of two tables and in record 4 of a third gives 2. Unlike Find, the
// comparison does not exclude an empty number, which matches free records.
int ParamStore::IsPartsNumberUsed(const char* partsNo) const {
    auto lock = Lock();
    const CString n(partsNo);
    int used = 0;
    for (int r = 0; r < kRecordsPerTable; ++r) {
        for (const auto& table : m_tables) {
            if (table->Str(r, 0) == n) {
                ++used;
                break;
            }
        }
    }
    return used;
}

bool ParamStore::ExportSlots(const char* keyword, const char* partsNo, PartSlotValues& out) const {
    // Cleared before any test, so a false return leaves no values of an earlier part in out.
    out = PartSlotValues{};
    auto lock = Lock();
    const Table* table = FindTable(keyword);
    if (!table || !table->Type().StoresInFile()) return false;
    const PartType& type = table->Type();
    const CString n(partsNo);
    int r = table->Find(n);
    // An empty parts number also ends up here, since Find rejects it; ImportNow leaves the strings
    // of such a part in the same first free record.
    if (r < 0) r = table->FindFree();
    // A part that no record holds (never analysed) saves what a free record
    // holds; with none free, its type's defaults, never another part's values.
    auto value = [&](int i) -> CString { return r >= 0 ? table->Str(r, i) : type.defaults[i]; };
    // A negative index means that the type has no string for that field, and the field stays at
    // its initial value.
    if (type.fileA >= 0) out.fileA = value(type.fileA);
    if (type.fileB >= 0) out.fileB = value(type.fileB);
    for (int k = 0; k < kPartSlotCount; ++k)
        if (type.slots[k] >= 0) out.slots[k] = value(type.slots[k]);
    if (type.scale != ScaleFlag::None && r >= 0) {
        const int* flag = const_cast<Table*>(table)->ScaleFlag(r);
        // Only the low 16 bits are kept and read as signed, so 65535 becomes -1.
        if (flag) out.scaleFlag = static_cast<std::int16_t>(static_cast<std::uint16_t>(*flag));
    }
    return true;
}

// Writes just the strings the type maps to the file. Other strings and the numeric tail stay,
// which is how a kept record holds its coefficients and filter state through a reload.
void ParamStore::ApplyImport(Table& table, int r, const PartSlotValues& in) {
    const PartType& type = table.Type();
    if (type.fileA >= 0) table.Str(r, type.fileA) = in.fileA;
    if (type.fileB >= 0) table.Str(r, type.fileB) = in.fileB;
    for (int k = 0; k < kPartSlotCount; ++k)
        if (type.slots[k] >= 0) table.Str(r, type.slots[k]) = in.slots[k];
    // The flag is taken back only for ReadWrite types, although ExportSlots writes it for every
    // type whose setting is not None.
    if (type.scale == ScaleFlag::ReadWrite) {
        if (int* flag = table.ScaleFlag(r))
            *flag = static_cast<std::int16_t>(static_cast<std::uint16_t>(in.scaleFlag));
    }
}

void ParamStore::ImportNow(Table& table, const CString& partsNo, const PartSlotValues& in) {
    if (partsNo.IsEmpty()) {
        // A part without a number owns no record; its strings go where the
        // writer takes them from for such a part (the first free record).
        const int r = table.FindFree();
        if (r >= 0) ApplyImport(table, r, in);
        return;
    }
    if (table.Find(partsNo) >= 0) return; // a claimed record is never overwritten
    const int r = table.FindFree();
    if (r < 0) return; // full: the part keeps no parameters
    // A free record may still hold strings left by a part without a number, so it is reset first.
    // The number follows the reset because the reset empties string 0.
    table.Reset(r);
    table.Str(r, 0) = partsNo;
    ApplyImport(table, r, in);
}

void ParamStore::ImportSlots(const char* keyword, const char* partsNo, const PartSlotValues& in) {
    auto lock = Lock();
    Table* table = FindTable(keyword);
    if (!table) return;
    // Counting happens at the call, even while a rebind only collects, and stops at ten.
    // BeginRebind and EndRebind do not zero the count, so it adds to what was there before.
    if (CountedOnRead(table->Type()) && table->count < kRecordsPerTable) ++table->count;
    if (!RebindsEntries(table->Type())) return;
    if (m_rebinding) {
        // The number and values are copied, so the caller may reuse its buffers before EndRebind.
        m_pending.push_back({table->Type().index, CString(partsNo), in});
        return;
    }
    ImportNow(*table, CString(partsNo), in);
}

// A second call before EndRebind drops what was collected so far.
void ParamStore::BeginRebind() {
    auto lock = Lock();
    m_rebinding = true;
    m_pending.clear();
}

// Keeping, clearing and claiming must run in this order. If ten records hold 1 to 10 and the
// schematic has 2 to 11, then 2 to 10 keep their records, 1 is cleared, and only then does 11 find
// a free one. Without a preceding BeginRebind the call does nothing.
void ParamStore::EndRebind() {
    auto lock = Lock();
    if (!m_rebinding) return;
    m_rebinding = false;
    std::vector<PendingImport> pending;
    pending.swap(m_pending);

    for (int t = 0; t < kPartTypeCount; ++t) {
        Table& table = *m_tables[static_cast<size_t>(t)];
        // Types that don't store in the file keep their entries. A stored type with no part in the
        // schematic still goes through the steps, which clears its numbered records.
        if (!RebindsEntries(table.Type())) continue;
        bool bound[kRecordsPerTable] = {};
        std::vector<const PendingImport*> fresh;
        std::vector<const PendingImport*> unnumbered;
        // 1. Parts whose number a record holds keep that record (the first
        //    part of a duplicated number wins; the analysis refuses the rest).
        for (const PendingImport& p : pending) {
            if (p.type != t) continue;
            if (p.partsNo.IsEmpty()) {
                unnumbered.push_back(&p);
                continue;
            }
            const int r = table.Find(p.partsNo);
            if (r < 0) {
                // A new number that occurs twice is listed twice; ImportNow ignores the second
                // because the first has claimed a record by then.
                fresh.push_back(&p);
            } else if (!bound[r]) {
                bound[r] = true;
                ApplyImport(table, r, p.values);
            }
        }
        // 2. Records whose part is gone are cleared and freed.
        for (int r = 0; r < kRecordsPerTable; ++r)
            if (!bound[r] && !table.Str(r, 0).IsEmpty()) table.Reset(r);
        // 3. New numbers claim free records, in file order; then parts without
        //    a number leave their strings in the first free record.
        for (const PendingImport* p : fresh)
            ImportNow(table, p->partsNo, p->values);
        // These run after the new numbers, whose claims would otherwise reset the record just
        // filled. String 0 stays empty, so several such parts write to the same record and the
        // last one's strings remain.
        for (const PendingImport* p : unnumbered)
            ImportNow(table, p->partsNo, p->values);
        // 4. The parts' records first, in file order.
        std::vector<const CString*> order;
        for (const PendingImport& p : pending)
            if (p.type == t && !p.partsNo.IsEmpty()) order.push_back(&p.partsNo);
        OrderByNumbers(table, order);
    }
}

// Builds a permutation of the ten indices. With numbers 4, none, 9 in the first three records and
// the list 9, 4, the order is 2, 0, 1, 3 and so on. Empty, unknown and repeated numbers in the
// list are passed over.
void ParamStore::OrderByNumbers(Table& table, const std::vector<const CString*>& numbers) {
    int order[kRecordsPerTable];
    bool used[kRecordsPerTable] = {};
    int n = 0;
    for (const CString* no : numbers) {
        const int r = table.Find(*no);
        if (r >= 0 && !used[r]) {
            used[r] = true;
            order[n++] = r;
        }
    }
    // The remaining records follow in their old sequence, completing the permutation that Reorder
    // needs.
    for (int r = 0; r < kRecordsPerTable; ++r)
        if (!used[r]) order[n++] = r;
    table.Reorder(order);
}

// If records 0 and 1 hold 3 and 5 and the list is 5, 7, then 5 keeps record 1, record 0 is cleared
// and claimed by 7, and reordering puts 5 first; the count becomes 2.
std::vector<CString> ParamStore::RebindNumbers(const char* keyword,
                                               const std::vector<CString>& partsNumbers) {
    auto lock = Lock();
    std::vector<CString> unbound;
    Table* table = FindTable(keyword);
    // For an unknown keyword no number can be bound, so the whole list is returned.
    if (!table) return partsNumbers;
    bool bound[kRecordsPerTable] = {};
    std::vector<const CString*> fresh;
    for (const CString& n : partsNumbers) {
        const int r = table->Find(n);
        if (n.IsEmpty() || (r >= 0 && bound[r])) {
            unbound.push_back(n);
        } else if (r >= 0) {
            bound[r] = true;
        } else {
            // A new number is in no record yet, so Find can't reveal its repetition; the list of
            // new numbers is searched instead.
            bool repeated = false;
            for (const CString* f : fresh)
                repeated = repeated || *f == n;
            if (repeated)
                unbound.push_back(n);
            else
                fresh.push_back(&n);
        }
    }
    for (int r = 0; r < kRecordsPerTable; ++r)
        if (!bound[r] && !table->Str(r, 0).IsEmpty()) table->Reset(r);
    for (const CString* n : fresh) {
        const int r = table->FindFree();
        if (r < 0) {
            unbound.push_back(*n);
            continue;
        }
        // Only the numeric tail is reset, in contrast to ImportNow, so strings waiting in the free
        // record pass to the part that claims it.
        table->ResetNumeric(r);
        table->Str(r, 0) = *n;
        bound[r] = true;
    }
    int count = 0;
    for (bool b : bound)
        count += b ? 1 : 0;
    table->count = count;
    std::vector<const CString*> order;
    for (const CString& n : partsNumbers)
        order.push_back(&n);
    OrderByNumbers(*table, order);
    return unbound;
}
