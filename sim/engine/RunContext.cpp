/*
 * Holds the state of one engine run: the locked store, the sizes, a node per part, a pool of
 * buffers and the collected reports. The lock is taken on construction and released on
 * destruction. Nodes are built at the first lookup, with a count of the inputs each part feeds;
 * EvaluatePart uses that count to decide whether to keep a result. Refused sizes, messages and
 * missing files pile up for the caller to read after evaluation.
 */
#include "sim/engine/RunContext.h"

#include <algorithm>
#include <cstring>

#include "schematic/ParamStore.h"
#include "schematic/PelkDoc.h"
#include "sim/engine/Engine.h"

namespace {

// The three part types with a second input (record string 2).
bool HasSecondInput(const char* keyword) {
    return std::strcmp(keyword, "ADDER") == 0 || std::strcmp(keyword, "SUBTR") == 0 ||
           std::strcmp(keyword, "MULTI2") == 0;
}

} // namespace

RunContext::RunContext(CPelkDoc& doc, const RunOptions& options)
    : m_doc(doc), m_lock(doc.m_params.Lock()), m_runLength(std::max(0, options.runLength)),
      m_rateMultiplier(std::max(1, options.rateMultiplier)), m_carryState(options.carryState),
      m_lineIn(options.lineIn) {
    // Multiplied in 64 bits, since the product of two ints can exceed an int; the capacity is then
    // cut to the int range.
    const long long planned = static_cast<long long>(m_runLength) * m_rateMultiplier;
    long long capacity = options.capacity > 0 ? options.capacity : planned;
    m_capacity = static_cast<int>(std::min<long long>(capacity, 0x7FFFFFFF));
}

RunContext::~RunContext() = default;

ParamStore& RunContext::Store() const {
    return m_doc.m_params;
}

bool RunContext::Fits(long long n, const CString& partsNo) {
    if (n <= m_capacity) return true;
    // Keeps the largest demand: refusals of 3000 and then 5000 samples leave 5000.
    m_requiredCapacity = std::max(m_requiredCapacity, n);
    CString text;
    text.Format("The signal of %s is longer than the simulation arrays hold.  ",
                static_cast<const char*>(partsNo));
    Report(text);
    return false;
}

const LineInBlock& RunContext::LineIn() const {
    return m_lineIn ? *m_lineIn : m_doc.m_lineInBlock;
}

void RunContext::IndexParts() {
    m_partsIndexed = true;
    ParamStore& store = Store();
    for (auto& [no, ref] : IndexEvaluatedParts(store))
        m_parts[no].ref = ref;
    // Count the inputs every part feeds, sinks' inputs included.
    for (int t = 0; t < kPartTypeCount; ++t) {
        const PartType& type = GetPartType(t);
        if (type.IsArrayTable()) continue;
        const int count = std::clamp(store.GetCount(type.keyword), 0, kRecordsPerTable);
        const int inputs = HasSecondInput(type.keyword) ? 2 : 1;
        for (int r = 0; r < count; ++r)
            for (int s = 1; s <= inputs; ++s) {
                const CString* in = store.String(type.keyword, r, s);
                if (!in || in->IsEmpty()) continue;
                auto it = m_parts.find(static_cast<const char*>(*in));
                // An adder with both inputs on one part adds 2. A consumer outside the evaluated
                // chain counts as well, which costs no more than a spare copy.
                if (it != m_parts.end()) ++it->second.consumers;
            }
    }
}

RunContext::Node* RunContext::FindNode(const CString& partsNo) {
    if (partsNo.IsEmpty()) return nullptr;
    if (!m_partsIndexed) IndexParts();
    auto it = m_parts.find(static_cast<const char*>(partsNo));
    return it == m_parts.end() ? nullptr : &it->second;
}

RunContext::Work::~Work() {
    // A moved-from Work has a null context, so its buffer returns to the pool once. A Work must
    // not outlive its context.
    if (m_ctx) m_ctx->m_pool.push_back(std::move(m_data));
}

RunContext::Work RunContext::TakeWork() {
    std::vector<double> data;
    if (!m_pool.empty()) {
        data = std::move(m_pool.back());
        m_pool.pop_back();
    }
    // Fills the whole buffer, as a pooled one still holds its last user's samples.
    data.assign(static_cast<size_t>(m_capacity), 0.0);
    return Work(this, std::move(data));
}

void RunContext::Report(const CString& text, UINT type) {
    // The text alone decides; a repeat with another type keeps the first type.
    for (const RunMessage& m : m_messages)
        if (m.text == text) return;
    m_messages.push_back({text, type});
}

void RunContext::RequestFile(const FileRequest& request) {
    for (const FileRequest& r : m_fileRequests)
        if (r.partsNo == request.partsNo && r.path == request.path &&
            std::strcmp(r.keyword, request.keyword) == 0)
            return;
    m_fileRequests.push_back(request);
}
