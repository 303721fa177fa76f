// The analysis: turns the saved schematic into the connectivity the
// simulation needs.  It has the netlist generator libQuorGenNet.so write the
// netlist beside the schematic, reads the netlist back into the parameter
// store and checks the block diagram.
//
// What it leaves for the engine and the monitors (nothing else is kept
// between runs):
//  - every part of the netlist owns the record of its type's table that
//    holds its parts number; the records of a type stand in netlist order,
//    0 .. count - 1 (ParamStore::GetCount);
//  - string 1 of every part with an input holds the parts number of the
//    part driving input I1, string 2 of ADDER, SUBTR and MULTI2 that of I2;
//    empty when the input is open;
//  - string 4 of ADDER, SUBTR and MULTI2 is "2" when an input lies on a
//    feedback loop, else "0";
//  - the six check flags of the document (CPelkDoc::m_bFeedbackLoop and the
//    LINEIN and LINEOUT flags);
//  - the image parts (BMPIN, CNTRST, BMPOUT, HIST) bound the same way in
//    their array tables, in netlist order with their counts, and array 1 of
//    CNTRST, BMPOUT and HIST holding the parts number of the image part
//    driving input I1 (image parts link only to image parts).
//
// Callers run it with RunAnalysis (sim/sim.h), which shows its messages.
// The functions below do the work without any window: they return their
// messages instead of showing them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/core/CString.h"
#include "fw/core/types.h"

class CPelkDoc;
class ParamStore;

// A message of the analysis with its box type: the analysis's own messages
// are plain boxes (MB_OK), those of the block-diagram checks carry the
// exclamation icon.
struct AnalysisMessage {
    CString text;
    UINT type = 0;
    friend bool operator==(const AnalysisMessage&, const AnalysisMessage&) = default;
};
using AnalysisMessages = std::vector<AnalysisMessage>;

// --- the part types the netlist reader fills ---------------------------------

enum class PartRole {
    Source,   // drives a net, no input (SIGGEN, TXTIN, WAVIN, LINEIN)
    TwoInput, // inputs I1 and I2, drives a net (MULTI2, ADDER, SUBTR)
    OneInput, // input I1, drives a net (the processing parts)
    Sink,     // input I1, drives nothing (TXTOUT, WAVOUT, FFTMON, LINEOUT)
};

struct AnalysisPartType {
    const char* keyword;
    PartRole role;
    int limit; // parts of the type one diagram may hold
    bool DrivesNets() const { return role != PartRole::Sink; }
    int Inputs() const { return role == PartRole::Source ? 0 : role == PartRole::TwoInput ? 2 : 1; }
};

// The 48 types with a record table: the 44 that drive nets first, in the
// order a net's driver is searched (a later match wins), then the sinks.
const std::vector<AnalysisPartType>& AnalysisPartTypes();
const AnalysisPartType* FindAnalysisPartType(std::string_view keyword);

// --- the netlist file -----------------------------------------------------

struct NetMember {
    std::string number; // parts number
    std::string pin;    // pin number, e.g. "O", "I1"
};
struct NetlistPackage {
    std::string type; // the part name without its semicolon
    std::string number;
};
struct NetlistNet {
    std::string name;
    std::vector<NetMember> members; // continuation lines joined
};
struct ParsedNetlist {
    bool hasPackages = false; // a "$PACKAGES" line was found
    std::vector<NetlistPackage> packages;
    std::vector<NetlistNet> nets;
};

// Reads the sectioned netlist text: lines of any length ended by CR LF or
// LF, package lines "! TYPE; NUMBER" between "$PACKAGES" and "$NETS", net
// lines "NAME;   MEMBER MEMBER ..." up to "$END", where a line ending in
// " ," continues on the next one.
ParsedNetlist ParseNetlist(std::string_view text);

// Binds the netlist's parts to the store's records by parts number
// (ParamStore::RebindNumbers) and fills the input links.  A parts number
// listed twice refuses the whole netlist (false, the store untouched); the
// parts of a type beyond its limit get no record and one message for the
// type.  The image parts are bound and linked among themselves; the tables
// of SCOPE and GENER are left as they are.
bool ReadNetlistText(ParamStore& store, std::string_view text, AnalysisMessages& messages);
// The message that refuses a parts number two parts share.
AnalysisMessage DuplicateNumberMessage(const CString& number);
// The same from the netlist file; false with a message when it cannot be
// read.
bool ReadNetlist(ParamStore& store, const CString& netlistPath, AnalysisMessages& messages);

// --- the block-diagram checks ---------------------------------------------------

struct AnalysisFlags {
    int m_bFeedbackLoop = 0;
    int m_bLineInFeedsWavOut = 0;
    int m_bLineInFeedsTxtOut = 0;
    int m_bLineInFeedsFftMon = 0;
    int m_bLineInFeedsLineOut = 0; // 1 is the good case
    int m_bRateChangeBeforeLineOut = 0;
    void StoreInto(CPelkDoc& doc) const;
    friend bool operator==(const AnalysisFlags&, const AnalysisFlags&) = default;
};

// A part bound in the store: its type and record.
struct BoundPart {
    const AnalysisPartType* type = nullptr;
    int record = -1;
};
// The part with this parts number among the bound records of the types that
// drive nets; false when none holds it (an empty number included).
bool FindUpstreamPart(const ParamStore& store, const CString& number, BoundPart& out);

// Whether input (1 or 2) of record k of a two-input type lies on a feedback
// loop: following the input links upstream from it, through every input of
// every part met, leads back to the part itself.
bool HasFeedbackLoop(const ParamStore& store, const char* keyword, int k, int input);
// Walks upstream from input I1 of record k, along input I1 of every part,
// to the first source; true when that is a LINEIN part.
bool IsFedByLineIn(const ParamStore& store, const char* keyword, int k);
// "INTPL" or "DECIM" when one lies on the same walk into LINEOUT record k
// (before its source), else empty.
CString FindLineOutRateChanger(const ParamStore& store, int k);

// Runs every check over the bound records, sets the loop markers and
// returns the flags.
AnalysisFlags CheckBlockDiagram(ParamStore& store, AnalysisMessages& messages);

// --- netlist creation --------------------------------------------------------

// The netlist beside the schematic: the file name's final extension
// replaced by ".NET", or ".NET" appended when there is none or when it is
// ".NET" already in any case, so the netlist is never the schematic itself.
// Empty for an empty path.
CString NetlistPathFor(const CString& schematicPath);

// The generator's file name and its absolute path in the program's folder.
extern const char* const kGeneratorLibraryName;
CString GeneratorLibraryPath();

enum class NetlistCreation {
    Written,         // the generator wrote the netlist
    NoLibrary,       // the generator library could not be loaded
    NoFunction,      // it does not export CreateNetList
    NotWritable,     // the netlist cannot be written there
    GeneratorFailed, // CreateNetList returned something other than 1
};
// Loads the generator, checks that the netlist can be written, lets it
// write the netlist (through a temporary file it renames) and unloads it.
// Anything but Written leaves the old netlist as it was.  The generator's
// own messages are returned among the messages.
NetlistCreation CreateNetlistFile(const CString& schematicPath, const CString& netlistPath,
                                  AnalysisMessages& messages);

// --- the whole analysis ----------------------------------------------------------

enum class AnalysisOutcome {
    Refused,          // drawing changes not saved
    NotSaved,         // no file: nothing to build a netlist from
    DuplicateNumbers, // two parts share a parts number
    NoNetlist,        // netlist creation failed
    NetlistUnread,    // the netlist could not be read back
    Done,             // read back and checked
};

// Parts numbers that two or more placed parts share where one of them is a
// part type with a record in the store (blocks of one package of another
// library part may share theirs; power symbols are left out).
std::vector<CString> FindDuplicatePartsNumbers(CPelkDoc& doc);

// The analysis of the document, holding the store's lock throughout: the
// gate, the netlist, the reading and the checks.  Only Done changes the
// store and the flags.
AnalysisOutcome AnalyseDocument(CPelkDoc& doc, AnalysisMessages& messages);
