// The part types the netlist reader fills, with their role in the diagram.
#include "sim/analysis/Analysis.h"

// The table is built on the first call and lives until the program ends. FindUpstreamPart depends
// on that: it hands out pointers to these entries in BoundPart, so the vector must stay constant.
const std::vector<AnalysisPartType>& AnalysisPartTypes() {
    using R = PartRole;
    // Row order is behaviour, not layout: a net shared by WAVIN and ADDER is driven by ADDER, the
    // later row. The role decides which record strings the checks follow as input links, so
    // MULTIP, a OneInput part, is followed through string 1 alone, while MULTI2 is followed
    // through strings 1 and 2.
    static const std::vector<AnalysisPartType> types = {
        // The net drivers in their search order: when several outputs share
        // a net, the one of the latest type here drives it.
        {"LINEIN", R::Source, 1},
        {"WAVIN", R::Source, 10},
        {"TXTIN", R::Source, 10},
        {"SIGGEN", R::Source, 10},
        {"FIRFIL", R::OneInput, 10},
        {"WINLPF", R::OneInput, 10},
        {"WINHPF", R::OneInput, 10},
        {"WINBPF", R::OneInput, 10},
        {"WINBRF", R::OneInput, 10},
        {"RMZLPF", R::OneInput, 10},
        {"RMZHPF", R::OneInput, 10},
        {"RMZBPF", R::OneInput, 10},
        {"RMZBRF", R::OneInput, 10},
        {"GRAEQ", R::OneInput, 10},
        {"PARAEQ", R::OneInput, 10},
        {"IIRFIL", R::OneInput, 10},
        {"BTWLPF", R::OneInput, 10},
        {"BTWHPF", R::OneInput, 10},
        {"BTWBPF", R::OneInput, 10},
        {"BTWBRF", R::OneInput, 10},
        {"CHBLPF", R::OneInput, 10},
        {"CHBHPF", R::OneInput, 10},
        {"CHBBPF", R::OneInput, 10},
        {"CHBBRF", R::OneInput, 10},
        {"ICHBLPF", R::OneInput, 10},
        {"ICHBHPF", R::OneInput, 10},
        {"ICHBBPF", R::OneInput, 10},
        {"ICHBBRF", R::OneInput, 10},
        {"BIQUAD", R::OneInput, 10},
        {"BIQUAD8", R::OneInput, 10},
        {"LOWSH", R::OneInput, 10},
        {"HIGHSH", R::OneInput, 10},
        {"PEAKING", R::OneInput, 10},
        {"NOTCH", R::OneInput, 10},
        {"FUNCABS", R::OneInput, 10},
        {"FUNCPOLY", R::OneInput, 10},
        {"DECIM", R::OneInput, 10},
        {"INTPL", R::OneInput, 10},
        {"MULTI2", R::TwoInput, 10},
        {"ADDER", R::TwoInput, 10},
        {"SUBTR", R::TwoInput, 10},
        {"MULTIP", R::OneInput, 10},
        {"DELAY", R::OneInput, 10},
        {"QTZ", R::OneInput, 10},
        // The sinks.
        {"TXTOUT", R::Sink, 10},
        {"WAVOUT", R::Sink, 10},
        {"FFTMON", R::Sink, 10},
        {"LINEOUT", R::Sink, 1},
    };
    return types;
}

// Compares the whole keyword, case included, so "BIQUAD" does not match "BIQUAD8". A type without
// a row here, such as SCOPE, gives null, which callers have to test; a hit points into the static
// table and is not to be freed.
const AnalysisPartType* FindAnalysisPartType(std::string_view keyword) {
    for (const AnalysisPartType& t : AnalysisPartTypes())
        if (keyword == t.keyword) return &t;
    return nullptr;
}
