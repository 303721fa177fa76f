// The run context: everything one evaluation of the engine carries from the
// sink that asked for a signal down to the sources.
//
// A context belongs to one run (an offline run of a monitor, or one block of
// the real-time output) and to the thread that runs it.  It holds the
// parameter store's lock for its whole life, so no dialog, analysis or other
// thread changes a record in the middle of a run; evaluators therefore read
// their records in place and write back only what they own (filter and delay
// state, the coefficient-valid flag, designed coefficients, a relocated file).
//
// What a run knows:
//   - the run length N and the rate multiplier L the caller planned, and the
//     capacity of every sample array handed out (at least N x L doubles);
//     an evaluator never writes past the capacity: a longer signal is refused
//     (Fits) and the caller may run again with larger arrays
//     (RequiredCapacity);
//   - whether filter and delay state carries from one run to the next (the
//     real-time output) or every run starts from silence;
//   - the parts on the chain being evaluated (a part met again is a loop);
//   - this pass's results of parts that feed several inputs, so each part is
//     evaluated once per pass;
//   - the messages raised, collected once per text, and the input files the
//     run could not find; the caller shows them on the user-interface thread
//     after the run.  The engine itself touches no window.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "fw/core/CString.h"
#include "fw/core/types.h"
#include "fw/dlg/MessageBox.h"
#include "sim/engine/SignalDescriptor.h"

class CPelkDoc;
class ParamStore;
struct LineInBlock;
struct PartType;

// A part the engine evaluates: its type and its record in the type's table.
struct PartRef {
    const PartType* type = nullptr;
    int record = -1;
    CString partsNo;
    void* address = nullptr; // the record itself (of the type's record kind)

    explicit operator bool() const { return type != nullptr; }
};

// The four arrays every evaluator gets: source left and right, output left
// and right.  Each holds RunContext::Capacity() doubles.  The source arrays
// pass unchanged down to the source evaluator, which leaves its raw signal
// in them; the output arrays receive the part's signal.
struct SignalArrays {
    double* srcL = nullptr;
    double* srcR = nullptr;
    double* outL = nullptr;
    double* outR = nullptr;
};

// One message for the user, shown after the run.
struct RunMessage {
    CString text;
    UINT type = MB_OK | MB_ICONEXCLAMATION;
};

// An input file the run could not open.  After the run the caller shows
// "<name> can not be found!!  \r\nPlease point out its location.  " and an
// open-file dialog; a file the user picks is stored in the part's record
// (strings pathString and nameString of the keyword's table) and the run is
// made again.
struct FileRequest {
    const char* keyword = "";
    CString partsNo;
    int pathString = 2;
    int nameString = 3;
    CString path;   // the path the run tried
    CString name;   // the file name shown and preset in the dialog
    CString filter; // the open-file dialog's filter
};

struct RunOptions {
    int runLength = 2048;   // N
    int rateMultiplier = 1; // L
    int capacity = 0;       // doubles per array; 0 gives N x L
    // Filter and delay state carries from run to run (the real-time output);
    // otherwise every run starts from silence.
    bool carryState = false;
    // The LINEIN block this run delivers; null: the document's current one.
    const LineInBlock* lineIn = nullptr;
};

class RunContext {
  public:
    RunContext(CPelkDoc& doc, const RunOptions& options);
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    CPelkDoc& Doc() const { return m_doc; }
    ParamStore& Store() const;

    // --- sizes -----------------------------------------------------------
    int RunLength() const { return m_runLength; }
    // A source that delivers n samples raises the run length to n.
    void RaiseRunLength(int n) {
        if (n > m_runLength) m_runLength = n;
    }
    int RateMultiplier() const { return m_rateMultiplier; }
    int Capacity() const { return m_capacity; }
    // True when n samples per channel fit the arrays.  Otherwise the part is
    // reported ("The signal of <partsNo> is longer than the simulation
    // arrays hold.  ") and the capacity a run would need is noted.
    bool Fits(long long n, const CString& partsNo);
    // The largest capacity a refused signal asked for (0: none refused).
    long long RequiredCapacity() const { return m_requiredCapacity; }

    bool CarryState() const { return m_carryState; }
    const LineInBlock& LineIn() const;

    // --- the parts (used by EvaluatePart) --------------------------------
    // What the run knows of one part: where its record is, how many inputs of
    // the diagram it feeds, whether it is on the chain being evaluated, and
    // (for a part feeding several inputs) its result of this pass.
    struct Node {
        PartRef ref;
        int consumers = 0;
        bool onChain = false;
        bool evaluated = false;
        SignalDescriptor desc;
        std::vector<double> left, right;
    };
    // The node of partsNo, or null for an empty or unknown number.  The parts
    // are indexed once per run.
    Node* FindNode(const CString& partsNo);
    const PartRef* FindPart(const CString& partsNo) {
        Node* node = FindNode(partsNo);
        return node ? &node->ref : nullptr;
    }

    // --- work arrays ----------------------------------------------------
    // A buffer of Capacity() doubles for the duration of one evaluator call,
    // zero-filled, returned to the context's pool when it goes out of scope.
    class Work {
      public:
        Work(Work&& other) noexcept : m_ctx(other.m_ctx), m_data(std::move(other.m_data)) {
            other.m_ctx = nullptr;
        }
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;
        ~Work();
        double* data() { return m_data.data(); }

      private:
        friend class RunContext;
        Work(RunContext* ctx, std::vector<double> data) : m_ctx(ctx), m_data(std::move(data)) {}
        RunContext* m_ctx;
        std::vector<double> m_data;
    };
    Work TakeWork();

    // --- what the run tells the user ------------------------------------
    // Collects a message; the same text is kept once per run.
    void Report(const CString& text, UINT type = MB_OK | MB_ICONEXCLAMATION);
    const std::vector<RunMessage>& Messages() const { return m_messages; }
    // Notes an input file the run could not open (once per part and path).
    void RequestFile(const FileRequest& request);
    const std::vector<FileRequest>& FileRequests() const { return m_fileRequests; }

  private:
    void IndexParts();

    CPelkDoc& m_doc;
    std::unique_lock<std::recursive_mutex> m_lock;
    int m_runLength;
    int m_rateMultiplier;
    int m_capacity;
    bool m_carryState;
    const LineInBlock* m_lineIn;
    long long m_requiredCapacity = 0;

    bool m_partsIndexed = false;
    std::unordered_map<std::string, Node> m_parts;
    std::vector<std::vector<double>> m_pool;

    std::vector<RunMessage> m_messages;
    std::vector<FileRequest> m_fileRequests;
};
