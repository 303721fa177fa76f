// The part parameter store of the schematic document: per part type a table
// of ten records (or, for six types, ten entries of parallel string arrays)
// keyed by the parts number, with a count of filled entries.  Everything is
// driven by the part type table (PartTypes.h).
//
// Lookup contract of the per-type accessors (GetParams / SetParams): the key
// is a parts number, "SelectedPart" (the part selected on the schematic when
// its type matches) or "ViewTitle" (the title of the caller's frame).
// GetParams lets a non-empty parts number that no record holds claim the
// first free record; SetParams never claims.
//
// Records follow parts numbers: when the store is filled again from a
// schematic (BeginRebind / ImportSlots / EndRebind), a part keeps the record
// that holds its number, a new number claims a free record and a record whose
// part is gone is cleared (back to its type's defaults) and freed.
// Coefficients, valid flags and filter or delay state therefore never pass to
// another part; a claimed record also gets fresh numeric state.
//
// One recursive lock guards the store.  Every member function takes it for
// its own duration; a caller that needs several calls to see one state (the
// real-time thread for a whole block, the analysis, a dialog's OK) holds
// Lock() around them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "schematic/ParamRecords.h"
#include "schematic/PartSlots.h"
#include "schematic/PartTypes.h"

class ParamStore : public PartSlotStore {
  public:
    ParamStore(); // every table with its type's defaults, counts 0
    ~ParamStore() override;
    ParamStore(const ParamStore&) = delete;
    ParamStore& operator=(const ParamStore&) = delete;

    // --- the lock -------------------------------------------------------
    std::unique_lock<std::recursive_mutex> Lock() const {
        return std::unique_lock<std::recursive_mutex>(m_mutex);
    }

    // --- key resolution -------------------------------------------------
    // Returns the parts number of the single selected object when it is a
    // part whose type keyword equals the argument, else an empty string.
    using SelectedPartQuery = std::function<CString(const char* keyword)>;
    void SetSelectedPartQuery(SelectedPartQuery query);
    // The parts number a key stands for, for the accessors of one type.
    CString ResolveKey(const char* keyword, const CString& key, const CString& viewTitle) const;

    // --- typed accessors (the lookup contract) --------------------------
    // R must be the record kind of the keyword's type; otherwise (or for an
    // unknown keyword) GetParams returns an empty record and SetParams
    // writes nothing.
    template <class R>
    R GetParams(const char* keyword, const CString& key, const CString& viewTitle = CString());
    template <class R>
    void SetParams(const char* keyword, const R& record, const CString& key,
                   const CString& viewTitle = CString());

    // --- direct table access (netlist reader, engine, tests) -----------
    // The ten records of a record table, or null when the keyword is not a
    // type of kind R.  The pointer stays valid for the store's life; hold
    // Lock() while using it from more than one thread.
    template <class R> R* Records(const char* keyword);
    template <class R> const R* Records(const char* keyword) const;
    // String i of record (entry) r of any table, arrays included; null when
    // out of range or the keyword is unknown.
    CString* String(const char* keyword, int r, int i);
    const CString* String(const char* keyword, int r, int i) const;
    // The record whose string 0 equals partsNo exactly, or -1 (also for an
    // empty partsNo).
    int FindRecord(const char* keyword, const CString& partsNo) const;
    // The first record whose string 0 is empty, or -1.
    int FindFreeRecord(const char* keyword) const;
    // What the dialogs and monitors of the array tables use: the entry whose
    // parts number equals partsNo, else the first entry whose parts number
    // is empty, else -1.
    int FindArrayEntry(const char* keyword, const CString& partsNo) const;
    // Puts record r of the type back to the type's defaults (string 0 empty).
    void ResetRecord(const char* keyword, int r);
    // Gives the record holding oldNo the number newNo (a renamed part keeps
    // its record).  Returns false when no record holds oldNo.
    bool RenamePart(const char* keyword, const CString& oldNo, const CString& newNo);

    // --- counts ---------------------------------------------------------
    int GetCount(const char* keyword) const;
    void SetCount(const char* keyword, int count);
    void ResetPartCounts();
    int SumPartCounts() const;

    // Sets string 4 (the feedback-loop marker) of every ADDER, MULTI2 and
    // SUBTR record to "0".
    void ResetFeedbackMarkers();

    // --- the part file record (PartSlotStore) ---------------------------
    bool ExportSlots(const char* keyword, const char* partsNo, PartSlotValues& out) const override;
    void ImportSlots(const char* keyword, const char* partsNo, const PartSlotValues& in) override;
    int IsPartsNumberUsed(const char* partsNo) const override;

    // Filling the store from a whole schematic: between BeginRebind and
    // EndRebind ImportSlots only collects; EndRebind binds every part by
    // its number as described at the top.  The records then stand in file
    // order (the parts' records first, entries 0..count-1, free ones after),
    // each carrying its own part's contents.  Outside a rebind
    // (a paste) ImportSlots binds at once: a number already held keeps its
    // record untouched, a new one claims a free record.
    void BeginRebind();
    void EndRebind();

    // Binds the parts of one type, as the netlist lists them, to records by
    // parts number (for the analysis): a part keeps the record holding its
    // number, records of numbers not listed are cleared and freed, a new
    // number claims a free record (fresh numeric state, the strings it
    // holds).  The records then stand in the listed order and the count is
    // the number of parts bound.  Returns the
    // numbers that got no record: empty ones, repeated ones and those beyond
    // the ten records.
    std::vector<CString> RebindNumbers(const char* keyword,
                                       const std::vector<CString>& partsNumbers);

  private:
    class Table;
    template <class R> class RecordTable;
    class ArrayTable;

    struct PendingImport {
        int type;
        CString partsNo;
        PartSlotValues values;
    };

    Table* FindTable(const char* keyword);
    const Table* FindTable(const char* keyword) const;
    static int ParseDelay(const CString& s);
    void ApplyImport(Table& table, int r, const PartSlotValues& in);
    // Puts the records of the given numbers first, in that order.
    static void OrderByNumbers(Table& table, const std::vector<const CString*>& numbers);
    void ImportNow(Table& table, const CString& partsNo, const PartSlotValues& in);

    mutable std::recursive_mutex m_mutex;
    std::vector<std::unique_ptr<Table>> m_tables; // by PartType::index
    SelectedPartQuery m_selectedPart;
    bool m_rebinding = false;
    std::vector<PendingImport> m_pending;
};

// A table of the store, of any kind.
class ParamStore::Table {
  public:
    explicit Table(const PartType& type) : m_type(type) {}
    virtual ~Table() = default;

    const PartType& Type() const { return m_type; }
    virtual CString& Str(int r, int i) = 0;
    const CString& Str(int r, int i) const { return const_cast<Table*>(this)->Str(r, i); }
    // bScaleSet of record r, or null for kinds without it.
    virtual int* ScaleFlag(int r) = 0;
    // The whole record back to the type's defaults.
    virtual void Reset(int r) = 0;
    // Only the numeric tail back to the type's defaults; strings stay.
    virtual void ResetNumeric(int r) = 0;
    // Moves whole records: record i becomes what record order[i] was.
    virtual void Reorder(const int (&order)[kRecordsPerTable]) = 0;

    int Find(const CString& partsNo) const {
        if (partsNo.IsEmpty()) return -1;
        for (int r = 0; r < kRecordsPerTable; ++r)
            if (Str(r, 0) == partsNo) return r;
        return -1;
    }
    int FindFree() const {
        for (int r = 0; r < kRecordsPerTable; ++r)
            if (Str(r, 0).IsEmpty()) return r;
        return -1;
    }

    int count = 0;

  private:
    const PartType& m_type;
};

template <class R> class ParamStore::RecordTable : public ParamStore::Table {
  public:
    explicit RecordTable(const PartType& type) : Table(type) {
        for (int r = 0; r < kRecordsPerTable; ++r)
            Reset(r);
    }
    CString& Str(int r, int i) override { return rec[r].str[i]; }
    int* ScaleFlag(int r) override {
        if constexpr (requires(R x) { x.bScaleSet; })
            return &rec[r].bScaleSet;
        else
            return nullptr;
    }
    void Reset(int r) override {
        rec[r] = R{};
        for (int i = 0; i < R::kStrings; ++i)
            rec[r].str[i] = Type().defaults[i];
        if constexpr (requires(R x) { x.cascade; }) {
            if (Type().numericDefaults == NumericDefaults::PassThrough)
                rec[r].cascade.SetPassThrough();
        }
        if constexpr (requires(R x) { x.coeffA; }) {
            if (Type().numericDefaults == NumericDefaults::CoeffAOnes)
                for (double& a : rec[r].coeffA)
                    a = 1.0;
        }
    }
    void ResetNumeric(int r) override {
        CString keep[R::kStrings];
        for (int i = 0; i < R::kStrings; ++i)
            keep[i] = rec[r].str[i];
        Reset(r);
        for (int i = 0; i < R::kStrings; ++i)
            rec[r].str[i] = keep[i];
    }
    void Reorder(const int (&order)[kRecordsPerTable]) override {
        auto old = std::make_unique<R[]>(kRecordsPerTable);
        for (int r = 0; r < kRecordsPerTable; ++r)
            old[r] = std::move(rec[r]);
        for (int r = 0; r < kRecordsPerTable; ++r)
            rec[r] = std::move(old[order[r]]);
    }

    R rec[kRecordsPerTable];
};

namespace param_store_detail {
// Copies the numeric tail of src into dst; dst keeps its strings.
template <class R> void CopyNumeric(R& dst, const R& src) {
    CString keep[R::kStrings];
    for (int i = 0; i < R::kStrings; ++i)
        keep[i] = dst.str[i];
    dst = src;
    for (int i = 0; i < R::kStrings; ++i)
        dst.str[i] = keep[i];
}
} // namespace param_store_detail

template <class R>
R ParamStore::GetParams(const char* keyword, const CString& key, const CString& viewTitle) {
    R result{};
    auto lock = Lock();
    const CString n = ResolveKey(keyword, key, viewTitle);
    R* recs = Records<R>(keyword);
    if (!recs || n.IsEmpty()) return result;
    Table& table = *FindTable(keyword);
    int r = table.Find(n);
    if (r < 0) {
        r = table.FindFree();
        if (r < 0) return result; // a full table claims nothing
        table.ResetNumeric(r);    // no state of a former part passes on
        recs[r].str[0] = n;
    }
    const PartType& type = table.Type();
    const R& src = recs[r];
    for (int i = 0; i < R::kStrings; ++i)
        if (type.getMask & (1u << i)) result.str[i] = src.str[i];
    if (type.numeric == NumericAccess::All) {
        param_store_detail::CopyNumeric(result, src);
    } else if (type.numeric == NumericAccess::DelayLines) {
        if constexpr (requires(R x) { x.lineL; }) {
            const int m = ParseDelay(src.str[9]);
            for (int k = 0; k <= m; ++k) {
                result.lineL[k] = src.lineL[k];
                result.lineR[k] = src.lineR[k];
            }
        }
    }
    if constexpr (requires(R x) { x.bScaleSet; }) {
        if (type.accessorScaleFlag) result.bScaleSet = src.bScaleSet;
    }
    return result;
}

template <class R>
void ParamStore::SetParams(const char* keyword, const R& record, const CString& key,
                           const CString& viewTitle) {
    auto lock = Lock();
    const CString n = ResolveKey(keyword, key, viewTitle);
    R* recs = Records<R>(keyword);
    if (!recs || n.IsEmpty()) return;
    Table& table = *FindTable(keyword);
    const int r = table.Find(n);
    if (r < 0) return; // SetParams never claims
    const PartType& type = table.Type();
    R& dst = recs[r];
    if (type.numeric == NumericAccess::All) {
        param_store_detail::CopyNumeric(dst, record);
    } else if (type.numeric == NumericAccess::DelayLines) {
        if constexpr (requires(R x) { x.lineL; }) {
            const int m = ParseDelay(record.str[9]);
            for (int k = 0; k <= m; ++k) {
                dst.lineL[k] = record.lineL[k];
                dst.lineR[k] = record.lineR[k];
            }
        }
    }
    for (int i = 0; i < R::kStrings; ++i)
        if (type.setMask & (1u << i)) dst.str[i] = record.str[i];
    if constexpr (requires(R x) { x.bScaleSet; }) {
        if (type.accessorScaleFlag) dst.bScaleSet = record.bScaleSet;
    }
}

template <class R> R* ParamStore::Records(const char* keyword) {
    Table* table = FindTable(keyword);
    if (!table || table->Type().kind != R::kKind) return nullptr;
    return static_cast<RecordTable<R>*>(table)->rec;
}

template <class R> const R* ParamStore::Records(const char* keyword) const {
    return const_cast<ParamStore*>(this)->Records<R>(keyword);
}

// The thin per-type accessor pattern: a view class of a part type holds (or
// makes) one of these and forwards, e.g.
//   IirDesignParams CBtwLpfView::GetParams(CString key) {
//       return PartParamAccessor<IirDesignParams>(GetDocument()->m_params, "BTWLPF",
//                                                 GetParentFrameTitle()).GetParams(key);
//   }
template <class R> class PartParamAccessor {
  public:
    PartParamAccessor(ParamStore& store, const char* keyword, CString viewTitle = CString())
        : m_store(store), m_keyword(keyword), m_viewTitle(std::move(viewTitle)) {}
    R GetParams(const CString& key) const {
        return m_store.GetParams<R>(m_keyword, key, m_viewTitle);
    }
    void SetParams(const R& record, const CString& key) const {
        m_store.SetParams<R>(m_keyword, record, key, m_viewTitle);
    }

  private:
    ParamStore& m_store;
    const char* m_keyword;
    CString m_viewTitle;
};
