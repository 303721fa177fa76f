/*
 * Holds the table of part types, written as compact text rows and expanded once into PartType
 * objects, with access by index and by keyword. On first use the Table constructor splits the
 * defaults, turns the string lists into bit masks and the slot maps into arrays; a malformed list
 * stops it with a std::logic_error that names the keyword. The expanded table is a constant
 * static, so the references and pointers handed out stay valid. FindPartType puts a hash map over
 * the same objects, and a type's index is the position of its row in kRows.
 */
#include "schematic/PartTypes.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

using RK = RecordKind;
using NA = NumericAccess;
using ND = NumericDefaults;
using SF = ScaleFlag;

// One row of the table as written below.
//  defaults: the strings from string 0 on, separated by '|'; missing ones are empty.
//  get/set:  the string numbers the accessors copy / write back, e.g. "0,1,9-13".
//  slots:    "a-b:c-d" maps slot a to string c, a + 1 to c + 1 ...; "a:c" one slot;
//            entries separated by ';'.
struct Row {
    // Has to be unique. The lookup map keeps the first of two equal keywords, so a second row with
    // the same one could not be found by name.
    const char* keyword;
    // The spelling that class names are made from. It can differ from the keyword in more than
    // case, as with CHBLPF and ChvLpf.
    const char* stem;
    RK kind;
    // Valid string numbers run from 0 to strings - 1, and the parsers below check against this. It
    // must not go above 32, because a mask has one bit per string in a 32-bit word.
    int strings;
    const char* defaults;
    ND numericDefaults;
    // The array types, GENER to HIST, leave both lists empty, which gives masks of 0.
    const char* get;
    // Often narrower than get: FFTMON copies out strings 0 to 12 but writes back only 2 to 12.
    const char* set;
    NA numeric;
    // In the rows below this is true just where scale is not None. Nothing checks that the two
    // agree, so change them together.
    bool accessorScale;
    // Number of the string that goes to file field A, or -1 for none. Unlike the lists it is
    // copied without a range check, so keep it below strings. WAVIN sends strings 2 and 3 to
    // fields A and B, and its slots start at string 4.
    int fileA;
    int fileB;
    // A string may be left out here even though get and set list it: SIGGEN has no slot for
    // strings 11 and 12, so the part record does not carry them.
    const char* slots;
    // WAVIN is the one WriteOnly row: its flag goes into the record but is not read back.
    SF scale;
    int help;
};

// Five default strings, joined to their neighbours by literal concatenation. The macro has no bar
// at either end, so the row has to supply both; without them two values would run together into
// one string.
#define PLOT "0|11025|160|20|0"
// Four default strings that close their rows. In DECIM they follow string 9 and become strings 10
// to 13.
#define XYPLOT "-1000.0|1000.0|-1000.0|1000.0"

// The number of rows has to equal kPartTypeCount. One too many does not compile, but one too few
// leaves a zeroed row whose null texts the Table constructor would read. A new type also needs a
// row in the part dispatch table, which otherwise throws when it is built. Slots need not follow
// string order: FUNCPOLY maps slots 0 to 5 to strings 9 down to 4, and that mapping decides where
// each value lies in a saved record.
const Row kRows[kPartTypeCount] = {
    // Sources, sinks and real-time audio.
    {"SIGGEN", "SigGen", RK::SigGenFft, 13, "||1.0|10000|0|0|22050|1000|SIN|10000|1.0|1|1",
     ND::Zero, "0,2-12", "2-12", NA::None, true, -1, -1, "0-4:6-10;5:2;6:4;7:3;8:5", SF::ReadWrite,
     7},
    {"FFTMON", "Fft", RK::SigGenFft, 13, "||22050|256|rect|0.0|22050|norm|0|11025|50|-50|1",
     ND::Zero, "0-12", "2-12", NA::None, true, -1, -1, "0-10:2-12", SF::ReadWrite, 0},
    {"TXTIN", "TxtIn", RK::SampleFile, 15, "||||1.0|100|0|0|22050", ND::Zero, "0,2-8,11",
     "0,2-8,11", NA::None, true, 2, 3, "0-4:4-8;5:11", SF::ReadWrite, 5},
    {"TXTOUT", "TxtOut", RK::SampleFile, 15, "||||1.0|100|0|0|22050", ND::Zero, "0-14", "2-14",
     NA::None, true, 2, 3, "0-4:4-8;5:11", SF::ReadWrite, 6},
    {"WAVIN", "WavIn", RK::SampleFile, 15, "||||1.0|40000|0|0|22050|16|2|22050|88250|88200|1",
     ND::Zero, "0-14", "0-14", NA::None, true, 2, 3, "0-10:4-14", SF::WriteOnly, 3},
    {"WAVOUT", "WavOut", RK::SampleFile, 15, "||||1.0|40000|0|0|22050|16|2|22050|88250|88200|1",
     ND::Zero, "0-14", "2-14", NA::None, true, 2, 3, "0-9:4-13", SF::ReadWrite, 4},
    {"LINEIN", "LineIn", RK::LineAudio, 20,
     "||2048|rect|0.0|time|0|10000|150|-50|1|0.042|40000|0|0|48000|16|2|2048|1", ND::Zero, "0-19",
     "2-19", NA::None, true, -1, -1, "0-17:2-19", SF::ReadWrite, -1},
    {"LINEOUT", "LineOut", RK::LineAudio, 20,
     "||2048|rect|0.0|time|0|10000|150|-50|1|0.042|40000|0|0|48000|16|2|2048|1", ND::Zero, "0-19",
     "2-19", NA::None, true, -1, -1, "0-17:2-19", SF::ReadWrite, 2},
    // Coefficient-file filters.
    {"FIRFIL", "FirFil", RK::CoeffFile, 13, "||||22050|" PLOT "|0|0|400", ND::Zero, "0-12", "0-12",
     NA::All, false, 2, 3, "0-3:4-7;4-6:9-11;7:8", SF::None, -1},
    {"BIQUAD8", "Biquad8", RK::CoeffFile, 13, "||||22050|" PLOT "|0|0", ND::PassThrough, "0-12",
     "0-11", NA::All, false, 2, 3, "0-3:4-7;4-6:9-11;7:8", SF::None, -1},
    {"IIRFIL", "IirFil", RK::CoeffFile, 13, "||||22050|" PLOT "|0|0", ND::CoeffAOnes, "0-12",
     "0-11", NA::All, false, 2, 3, "0-3:4-7;4-6:9-11;7:8", SF::None, -1},
    // FIR equalisers and designs.
    {"GRAEQ", "GraEq", RK::FirEq, 25, "||22050|200|||||0|0|0|0|0|0|0|0|0|0|" PLOT "|0|0", ND::Zero,
     "0-24", "2-24", NA::All, false, -1, -1, "0-1:2-3;2-14:8-20;15-17:22-24;18:21", SF::None, -1},
    {"PARAEQ", "ParaEq", RK::FirEq, 25, "||22050|100|0.1|0.2|0.3|0.4|0|0|0|0|0||||||" PLOT "|0|0",
     ND::Zero, "0-24", "2-24", NA::All, false, -1, -1,
     "0-1:2-3;2-6:8-12;7-10:4-7;11-13:18-20;14-16:22-24;17:21", SF::None, -1},
    {"RMZLPF", "RmzLpf", RK::FirDesign, 18, "||22050|1000|2000|||100||-100|0.1|" PLOT "|0|0",
     ND::Zero, "0-17", "2-17", NA::All, false, -1, -1,
     "0:2;1:7;2-3:9-10;4-5:3-4;6-8:11-13;9-11:15-17;12:14", SF::None, 8},
    {"RMZHPF", "RmzHpf", RK::FirDesign, 18, "||22050|1000|2000|||100||-100|0.1|" PLOT "|0|0",
     ND::Zero, "0-17", "2-17", NA::All, false, -1, -1,
     "0:2;1:7;2-3:9-10;4-5:3-4;6-8:11-13;9-11:15-17;12:14", SF::None, 9},
    {"RMZBPF", "RmzBpf", RK::FirDesign, 18,
     "||22050|1000|2000|4000|5000|100||-100|0.1|" PLOT "|0|0", ND::Zero, "0-17", "2-17", NA::All,
     false, -1, -1, "0:2;1:7;2-3:9-10;4-7:3-6;8-10:11-13;11-13:15-17;14:14", SF::None, 10},
    {"RMZBRF", "RmzBrf", RK::FirDesign, 18,
     "||22050|1000|2000|4000|5000|100||-100|0.1|" PLOT "|0|0", ND::Zero, "0-17", "2-17", NA::All,
     false, -1, -1, "0:2;1:7;2-3:9-10;4-7:3-6;8-10:11-13;11-13:15-17;14:14", SF::None, 11},
    {"WINLPF", "WinLpf", RK::FirDesign, 18, "||22050|1000||||100|7|||" PLOT "|0|0", ND::Zero,
     "0-17", "2-17", NA::All, false, -1, -1, "0:2;1-2:7-8;3:3;4-6:11-13;7-9:15-17;10:14", SF::None,
     12},
    {"WINHPF", "WinHpf", RK::FirDesign, 18, "||22050|1000||||100|7|||" PLOT "|0|0", ND::Zero,
     "0-17", "2-17", NA::All, false, -1, -1, "0:2;1-2:7-8;3:3;4-6:11-13;7-9:15-17;10:14", SF::None,
     13},
    {"WINBPF", "WinBpf", RK::FirDesign, 18, "||22050|2000|6000|||100|7|||" PLOT "|0|0", ND::Zero,
     "0-17", "2-17", NA::All, false, -1, -1, "0:2;1-2:7-8;3-4:3-4;5-7:11-13;8-10:15-17;11:14",
     SF::None, 14},
    {"WINBRF", "WinBrf", RK::FirDesign, 18, "||22050|2000|6000|||100|7|||" PLOT "|0|0", ND::Zero,
     "0-17", "2-17", NA::All, false, -1, -1, "0:2;1-2:7-8;3-4:3-4;5-7:11-13;8-10:15-17;11:14",
     SF::None, 15},
    // IIR filters.
    {"BIQUAD", "Biquad", RK::Biquad, 15, "||22050|0.2|0.5|0.2|-0.2|0.1|" PLOT "|0|0", ND::Zero,
     "0-14", "2-14", NA::All, false, -1, -1, "0-8:2-10;9-11:12-14;12:11", SF::None, 16},
    {"LOWSH", "LowSh", RK::IirEq, 13, "||22050|1000|10|1|" PLOT "|0|0", ND::PassThrough, "0-12",
     "2-12", NA::All, false, -1, -1, "0-6:2-8;7-9:10-12;10:9", SF::None, 29},
    {"HIGHSH", "HighSh", RK::IirEq, 13, "||22050|1000|-20|1|" PLOT "|0|0", ND::PassThrough, "0-12",
     "2-12", NA::All, false, -1, -1, "0-6:2-8;7-9:10-12;10:9", SF::None, 30},
    {"PEAKING", "Peaking", RK::IirEq, 13, "||22050|3000|15|5|" PLOT "|0|0", ND::PassThrough, "0-12",
     "2-12", NA::All, false, -1, -1, "0-6:2-8;7-9:10-12;10:9", SF::None, 31},
    {"NOTCH", "Notch", RK::IirEq, 13, "||22050|3000|15|5|" PLOT "|0|0", ND::PassThrough, "0-12",
     "2-12", NA::All, false, -1, -1, "0-6:2-8;7-9:10-12;10:9", SF::None, 32},
    {"CHBLPF", "ChvLpf", RK::IirDesign, 14, "||22050|1000||0.1|4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-1:2-3;2-6:5-9;7-9:11-13;10:10", SF::None, 21},
    {"CHBHPF", "ChvHpf", RK::IirDesign, 14, "||22050|5000||0.1|4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-1:2-3;2-6:5-9;7-9:11-13;10:10", SF::None, 22},
    {"CHBBPF", "ChvBpf", RK::IirDesign, 14, "||22050|2000|4000|0.1|4th|" PLOT "|0|0",
     ND::PassThrough, "0-13", "2-13", NA::All, false, -1, -1, "0-7:2-9;8-10:11-13;11:10", SF::None,
     23},
    {"CHBBRF", "ChvBrf", RK::IirDesign, 14, "||22050|2000|4000|0.1|4th|" PLOT "|0|0",
     ND::PassThrough, "0-13", "2-13", NA::All, false, -1, -1, "0-7:2-9;8-10:11-13;11:10", SF::None,
     24},
    {"ICHBLPF", "IchvLpf", RK::IirDesign, 14, "||22050|2000||60|4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-1:2-3;2-6:5-9;7-9:11-13;10:10", SF::None, 25},
    {"ICHBHPF", "IchvHpf", RK::IirDesign, 14, "||22050|2000||60|4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-1:2-3;2-6:5-9;7-9:11-13;10:10", SF::None, 26},
    {"ICHBBPF", "IchvBpf", RK::IirDesign, 14, "||22050|2000|6000|60|4th|" PLOT "|0|0",
     ND::PassThrough, "0-13", "2-13", NA::All, false, -1, -1, "0-7:2-9;8-10:11-13;11:10", SF::None,
     27},
    {"ICHBBRF", "IchvBrf", RK::IirDesign, 14, "||22050|2000|6000|60|4th|" PLOT "|0|0",
     ND::PassThrough, "0-13", "2-13", NA::All, false, -1, -1, "0-7:2-9;8-10:11-13;11:10", SF::None,
     28},
    {"BTWLPF", "BtwLpf", RK::IirDesign, 14, "||22050|1000|||4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-1:2-3;2-5:6-9;6-8:11-13;9:10", SF::None, 17},
    {"BTWHPF", "BtwHpf", RK::IirDesign, 14, "||22050|2000|||4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-1:2-3;2-5:6-9;6-8:11-13;9:10", SF::None, 18},
    {"BTWBPF", "BtwBpf", RK::IirDesign, 14, "||22050|1000|3000||4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-2:2-4;3-6:6-9;7-9:11-13;10:10", SF::None, 19},
    {"BTWBRF", "BtwBrf", RK::IirDesign, 14, "||22050|1000|3000||4th|" PLOT "|0|0", ND::PassThrough,
     "0-13", "2-13", NA::All, false, -1, -1, "0-2:2-4;3-6:6-9;7-9:11-13;10:10", SF::None, 20},
    // Arithmetic, rate-change, delay, function and quantiser blocks.
    {"ADDER", "Adder", RK::Block, 14, "||||0||||1|1", ND::Zero, "0-2,4,8-13", "4,8-13", NA::None,
     false, -1, -1, "0:9;1:8;2:4;3-6:10-13", SF::None, -1},
    {"MULTI2", "Multi2", RK::Block, 14, "||||0||||1|1", ND::Zero, "0-2,4,8-13", "4,8-13", NA::None,
     false, -1, -1, "0:9;1:8;2:4;3-6:10-13", SF::None, -1},
    {"MULTIP", "Multip", RK::Block, 14, "|||||||||2", ND::Zero, "0,1,9-13", "9-13", NA::None, false,
     -1, -1, "0-4:9-13", SF::None, -1},
    {"DECIM", "Decim", RK::Block, 14, "||||||||0|2|" XYPLOT, ND::Zero, "0,1,8-13", "8-13", NA::None,
     false, -1, -1, "0-4:9-13;5:8", SF::None, -1},
    {"INTPL", "Intpl", RK::Block, 14, "|||||||||2|" XYPLOT, ND::Zero, "0,1,9-13", "9-13", NA::None,
     false, -1, -1, "0-4:9-13", SF::None, -1},
    {"DELAY", "Delay", RK::Block, 14, "|||||||||100", ND::Zero, "0,1,9-13", "9-13", NA::DelayLines,
     false, -1, -1, "0-4:9-13", SF::None, -1},
    {"FUNCABS", "FuncAbs", RK::Block, 14, "|||||||||0|" XYPLOT, ND::Zero, "0,1,9-13", "9-13",
     NA::None, false, -1, -1, "0-4:9-13", SF::None, -1},
    {"FUNCPOLY", "FuncPoly", RK::Block, 14, "||||0|0|0|0|1|0|" XYPLOT, ND::Zero, "0,1,4-13", "4-13",
     NA::None, false, -1, -1, "0:9;1:8;2:7;3:6;4:5;5:4;6-9:10-13", SF::None, -1},
    {"QTZ", "Qtz", RK::Block, 14, "|||||||trn|16|32768", ND::Zero, "0,1,7-13", "7-13", NA::None,
     false, -1, -1, "0:9;1:8;2:7;3-6:10-13", SF::None, -1},
    {"SUBTR", "Subtr", RK::Block, 14, "||||0||||-1|1", ND::Zero, "0-2,4,8-13", "4,8-13", NA::None,
     false, -1, -1, "0:9;1:8;2:4;3-6:10-13", SF::None, -1},
    // The six types kept as parallel string arrays (array 0: parts numbers).
    {"GENER", "Gener", RK::Arrays, 5, "|1000|22050|SIN|50", ND::Zero, "", "", NA::None, false, -1,
     -1, "", SF::None, -1},
    {"SCOPE", "Scope", RK::Arrays, 11, "|||400|400|100|100|0|0|0|0", ND::Zero, "", "", NA::None,
     false, -1, -1, "0-7:3-10", SF::None, -1},
    {"BMPIN", "BmpIn", RK::Arrays, 2, "", ND::Zero, "", "", NA::None, false, 1, -1, "", SF::None,
     -1},
    {"BMPOUT", "BmpOut", RK::Arrays, 3, "", ND::Zero, "", "", NA::None, false, 2, -1, "", SF::None,
     -1},
    {"CNTRST", "Cntrst", RK::Arrays, 2, "", ND::Zero, "", "", NA::None, false, -1, -1, "", SF::None,
     -1},
    {"HIST", "Hist", RK::Arrays, 2, "", ND::Zero, "", "", NA::None, false, -1, -1, "", SF::None,
     -1},
};

#undef PLOT
#undef XYPLOT

// Does not return, so the parsers can rely on a check having passed once they are beyond it. The
// exception comes out of whichever call uses the table first.
[[noreturn]] void BadRow(const Row& row, const char* what) {
    throw std::logic_error(std::string("part type table, ") + row.keyword + ": " + what);
}

// Moves p past the number it reads. Where no number starts, it returns -1 and leaves p in place;
// the range checks of both callers turn that -1 into an error.
int ParseInt(const char*& p) {
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p) return -1;
    p = end;
    return static_cast<int>(v);
}

// "0,2-8,11" -> bit mask of string numbers.
std::uint32_t ParseMask(const Row& row, const char* text) {
    // The text "0,2-8,11" gives bit 0, bits 2 to 8 (0x1FC) and bit 11 (0x800), together 0x9FD.
    std::uint32_t mask = 0;
    const char* p = text;
    while (*p) {
        int a = ParseInt(p);
        int b = a;
        if (*p == '-') {
            // The dash has to be skipped before parsing, as strtol would take it for a sign and
            // read "-8" as minus eight.
            ++p;
            b = ParseInt(p);
        }
        // Refuses a missing number, a reversed range such as 8-2 and a string the type does not
        // have. The upper bound also keeps the shift below within the mask.
        if (a < 0 || b < a || b >= row.strings) BadRow(row, "string range");
        for (int i = a; i <= b; ++i)
            mask |= 1u << i;
        if (*p == ',')
            ++p;
        else if (*p)
            BadRow(row, "string list");
    }
    return mask;
}

// "0-4:6-10;5:2" -> slot k holds string slots[k].
void ParseSlots(const Row& row, int (&slots)[kPartSlotCount]) {
    // -1 means that the slot holds no string. The test for a slot used twice and StoresInFile both
    // depend on it.
    for (int& s : slots)
        s = -1;
    const char* p = row.slots;
    while (*p) {
        int a = ParseInt(p), b = a;
        if (*p == '-') {
            ++p;
            b = ParseInt(p);
        }
        // p moves on even when the colon is missing, at worst past the end of the text, but BadRow
        // throws before p is read again.
        if (*p++ != ':') BadRow(row, "slot map");
        int c = ParseInt(p), d = c;
        if (*p == '-') {
            ++p;
            d = ParseInt(p);
        }
        // Both ranges must have the same length: in "0-4:6-10" each spans 4. String 0 holds the
        // parts number and may not be mapped, hence c < 1. The last slot is reserved, so b has to
        // stay below kPartSlotCount - 1.
        if (a < 0 || b < a || b >= kPartSlotCount - 1 || c < 1 || d - c != b - a ||
            d >= row.strings)
            BadRow(row, "slot range");
        for (int k = a; k <= b; ++k) {
            // Without this, the later of two entries for a slot would win silently and the earlier
            // string would be lost on saving.
            if (slots[k] != -1) BadRow(row, "slot used twice");
            // With "0-4:6-10", slot 3 gets string 6 + (3 - 0) = 9.
            slots[k] = c + (k - a);
        }
        if (*p == ';')
            ++p;
        else if (*p)
            BadRow(row, "slot map");
    }
}

struct Table {
    // GetPartType and FindPartType hand out addresses inside this array, so it has to stay where
    // it is once built.
    PartType types[kPartTypeCount];

    Table() {
        for (int t = 0; t < kPartTypeCount; ++t) {
            const Row& row = kRows[t];
            PartType& pt = types[t];
            // Dispatch entries and registered dialogs are kept under this number while the program
            // runs.
            pt.index = t;
            pt.keyword = row.keyword;
            pt.stem = row.stem;
            pt.kind = row.kind;
            pt.stringCount = row.strings;
            int i = 0;
            // i counts strings while p walks the text. A bar ends one string, so "||22050" leaves
            // strings 0 and 1 empty and puts 22050 in string 2. An empty text skips the loop and
            // sets no defaults.
            for (const char* p = row.defaults; *p; ++i) {
                const char* bar = std::strchr(p, '|');
                // The last default has no bar after it and runs to the end of the text.
                size_t n = bar ? static_cast<size_t>(bar - p) : std::strlen(p);
                // Tested before the store, so a surplus value never reaches the array. Too few
                // values are accepted, and the remaining strings stay empty.
                if (i >= row.strings) BadRow(row, "too many defaults");
                pt.defaults[i] = CString(std::string(p, n));
                p += n;
                if (*p == '|') ++p;
            }
            pt.numericDefaults = row.numericDefaults;
            pt.getMask = ParseMask(row, row.get);
            pt.setMask = ParseMask(row, row.set);
            pt.numeric = row.numeric;
            pt.accessorScaleFlag = row.accessorScale;
            pt.fileA = row.fileA;
            pt.fileB = row.fileB;
            ParseSlots(row, pt.slots);
            pt.scale = row.scale;
            pt.helpIndex = row.help;
        }
    }
};

const Table& TheTable() {
    // Built by the first caller. If a row is malformed, the constructor throws, the static stays
    // unbuilt and the next call fails in the same way.
    static const Table table;
    return table;
}

} // namespace

// Derived from the row instead of being kept as a flag of its own. GENER, CNTRST and HIST have no
// file field, scale flag or slot and give false; BMPIN has no slots either, but gives true through
// fileA.
bool PartType::StoresInFile() const {
    if (fileA >= 0 || fileB >= 0 || scale != ScaleFlag::None) return true;
    for (int s : slots)
        if (s >= 0) return true;
    return false;
}

// Throws for an index outside the table, whereas FindPartType answers an unknown keyword with
// null, which its callers have to test.
const PartType& GetPartType(int index) {
    if (index < 0 || index >= kPartTypeCount) throw std::out_of_range("part type index");
    return TheTable().types[index];
}

const PartType* FindPartType(const char* keyword) {
    if (!keyword) return nullptr;
    // Every access to the parameter store looks its table up by keyword; the
    // engine does so for every part of every run.
    static const std::unordered_map<std::string_view, const PartType*> byKeyword = [] {
        // The keys view the keyword literals and the values point into the static table. Both last
        // as long as the program, so the map copies no text.
        std::unordered_map<std::string_view, const PartType*> m;
        for (const PartType& pt : TheTable().types)
            m.emplace(pt.keyword, &pt);
        return m;
    }();
    // The pointer is converted to a string_view, so the lookup allocates nothing but needs a
    // zero-terminated keyword. The comparison is exact, including case: "wavin" does not find
    // WAVIN.
    auto it = byKeyword.find(keyword);
    return it == byKeyword.end() ? nullptr : it->second;
}
