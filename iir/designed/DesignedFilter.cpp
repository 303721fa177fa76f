/*
 * Maps a record of a designed filter to a cascade of second-order sections and back to texts and
 * report values. The type is found by keyword, ReadDesignInput converts the strings, and
 * DesignFilter picks the design by family and passes the band on to it. UsedSections then tells
 * how many sections belong to the filter, and QuantizeUsedSections needs that count to leave the
 * others alone. Nothing here changes a record except FromDsp, when its caller passes the record's
 * cascade as the target.
 */
#include "iir/designed/DesignedFilter.h"

#include <cstring>

#include "fir/dsp/FixedPoint.h"
#include "fw/core/crt.h"
#include "iir/dsp/ButterworthDesign.h"
#include "iir/dsp/ChebyshevDesign.h"
#include "iir/dsp/InverseChebyshevDesign.h"
#include "schematic/PartTypes.h"

using iirdsp::FilterBand;
using iirdsp::IirFamily;

// Lookups go by keyword, so the order of the rows does not matter to them.
// RegisterDesignedIirEvaluators walks the whole table, so a row here is enough to give its keyword
// the evaluator. The size must match the extern declaration.
const DesignedFilterType kDesignedFilterTypes[12] = {
    {"BTWLPF", IirFamily::Butterworth, FilterBand::Lpf,
     "Parts Name:BTWLPF(Butterworth LPF), Parts Number:"},
    {"BTWHPF", IirFamily::Butterworth, FilterBand::Hpf,
     "Parts Name:BTWHPF(Butterworth HPF), Parts Number:"},
    {"BTWBPF", IirFamily::Butterworth, FilterBand::Bpf,
     "Parts Name:BTWBPF(Butterworth BPF), Parts Number:"},
    {"BTWBRF", IirFamily::Butterworth, FilterBand::Brf,
     "Parts Name:BTWBRF(Butterworth BRF), Parts Number:"},
    {"CHBLPF", IirFamily::Chebyshev, FilterBand::Lpf,
     "Parts Name:CHBLPF(Chebychev LPF), Parts Number:"},
    {"CHBHPF", IirFamily::Chebyshev, FilterBand::Hpf,
     "Parts Name:CHBHPF(Chebychev HPF), Parts Number:"},
    {"CHBBPF", IirFamily::Chebyshev, FilterBand::Bpf,
     "Parts Name:CHBBPF(Chebychev BPF), Parts Number:"},
    {"CHBBRF", IirFamily::Chebyshev, FilterBand::Brf,
     "Parts Name:CHBBRF(Chebychev BRF), Parts Number:"},
    {"ICHBLPF", IirFamily::InverseChebyshev, FilterBand::Lpf,
     "Parts Name:ICHBLPF(Inverse Chebychev LPF), Parts Number:"},
    {"ICHBHPF", IirFamily::InverseChebyshev, FilterBand::Hpf,
     "Parts Name:ICHBHPF(Inverse Chebychev HPF), Parts Number:"},
    {"ICHBBPF", IirFamily::InverseChebyshev, FilterBand::Bpf,
     "Parts Name:ICHBBPF(Inverse Chebychev BPF), Parts Number:"},
    {"ICHBBRF", IirFamily::InverseChebyshev, FilterBand::Brf,
     "Parts Name:ICHBBRF(Inverse Chebychev BRF), Parts Number:"},
};

int DesignedFilterType::HelpIndex() const {
    const PartType* t = FindPartType(keyword);
    // An unknown keyword gives -1, so a caller has to test the result before using it as an array
    // index.
    return t ? t->helpIndex : -1;
}

const DesignedFilterType* FindDesignedFilterType(const char* keyword) {
    // A null keyword matches no row and gives null, like an unknown one.
    for (const DesignedFilterType& t : kDesignedFilterTypes)
        if (keyword && std::strcmp(t.keyword, keyword) == 0) return &t;
    return nullptr;
}

// Strings 7 to 11 are passed over because they are no input of the design; the parameter dialog
// writes a plot range into 7 and 8.
DesignInput ReadDesignInput(const IirDesignParams& r) {
    DesignInput in;
    in.fs = VAtof(r.str[2]);
    in.fc1 = VAtof(r.str[3]);
    in.fc2 = VAtof(r.str[4]);
    in.rippleDb = VAtof(r.str[5]);
    in.order = ParseFilterOrder(r.str[6]);
    in.bits = VAtoi(r.str[12]);
    in.format = VAtoi(r.str[13]);
    return in;
}

// fs is a separate argument because the evaluator designs at its input's rate, which can differ
// from in.fs. Both edges are passed whatever the band. Butterworth falls out of the switch to the
// last return, the one design without a ripple.
iirdsp::CascadeDesign DesignFilter(const DesignedFilterType& type, const DesignInput& in,
                                   double fs) {
    switch (type.family) {
    case IirFamily::Chebyshev:
        return iirdsp::DesignChebyshev(type.band, in.rippleDb, fs, in.fc1, in.fc2, in.order);
    case IirFamily::InverseChebyshev:
        return iirdsp::DesignInverseChebyshev(type.band, in.rippleDb, fs, in.fc1, in.fc2, in.order);
    case IirFamily::Butterworth:
        break;
    }
    return iirdsp::DesignButterworth(type.band, fs, in.fc1, in.fc2, in.order);
}

int UsedSections(const DesignedFilterType& type, const DesignInput& in) {
    return iirdsp::SectionCount(type.band, in.order);
}

RefusalText DescribeRefusal(const DesignedFilterType& type, const iirdsp::DesignCheck& check,
                            const CString& partsNo) {
    const CString change = "  \r\nChange parameters of " + partsNo;
    // The same number, string 5, limits the stop band for the inverse Chebyshev family and the
    // pass band for the Chebyshev one, so the message has to name the right band.
    const char* ripple =
        type.family == IirFamily::InverseChebyshev ? "Stop band ripple" : "Pass band ripple";
    switch (check.refusal) {
    case iirdsp::Refusal::UpperEdgeNotAboveLower:
        return {"Fc2 needs to be bigger than Fc1!!" + change, "Fc2 needs to be bigger than Fc1!!"};
    case iirdsp::Refusal::CutoffNotBelowNyquist:
        return {"Cutoff frequency needs to be   \r\nsmaller than Nyquist frequency!!" + change,
                "Cutoff frequency needs to be smaller than Nyquist frequency!!"};
    case iirdsp::Refusal::CutoffNotPositive:
        return {"Cutoff frequency needs to be   \r\nbigger than 0 Hz!!" + change,
                "Cutoff frequency needs to be bigger than 0 Hz!!"};
    case iirdsp::Refusal::SampleRateNotPositive:
        return {"Sampling frequency needs to be   \r\nbigger than 0 Hz!!" + change,
                "Sampling frequency needs to be bigger than 0 Hz!!"};
    case iirdsp::Refusal::RippleNotPositive:
        return {CString(ripple) + " needs to be   \r\nbigger than 0 dB!!" + change,
                CString(ripple) + " needs to be bigger than 0 dB!!"};
    case iirdsp::Refusal::OrderOutOfRange:
        return {"Order needs to be 1st to 8th!!" + change, "Order needs to be 1st to 8th!!"};
    // A refusal with no case of its own gets the general text below, so a new Refusal value still
    // yields a message.
    default:
        break;
    }
    return {"These parameters give no stable filter!!" + change,
            "These parameters give no stable filter!!"};
}

iirdsp::QuantizedCascade QuantizeUsedSections(const iirdsp::BiquadCascade& cascade, int sections,
                                              int bits) {
    // Starts as a full copy with no overflow, so with quantisation off the caller gets the cascade
    // unchanged, and the sections beyond the used ones keep their values.
    iirdsp::QuantizedCascade out{cascade, false};
    if (!iirdsp::IsQuantizeOn(bits)) return out;
    iirdsp::BiquadCascade& c = out.cascade;
    // The pointers lead into out.cascade, so the values are replaced in place and the argument
    // stays as it was. With 2 sections, entries 0 and 1 of the five arrays are quantised, ten
    // values in all. The second bound keeps k inside the arrays if the count is larger than
    // kSections.
    for (double* coefficients : {c.a0, c.a1, c.a2, c.b1, c.b2})
        for (int k = 0; k < sections && k < iirdsp::kSections; ++k) {
            // The test has to come before the assignment: afterwards the original value is gone
            // and an overflow could not be seen. One overflow marks the whole cascade, and the
            // loop still goes on to the end.
            if (fixedpoint::Overflows(coefficients[k], bits)) out.overflow = true;
            coefficients[k] = fixedpoint::QuantizeValue(coefficients[k], bits);
        }
    return out;
}

// Reports the record's own fs, not the rate that an evaluator last designed for. The ripple is 0
// for Butterworth, even if string 5 holds a number.
iirdsp::IirReportParams ReportParams(const DesignedFilterType& type, const IirDesignParams& r,
                                     const DesignInput& in) {
    return {.partNumber = r.str[0].str(),
            .family = type.family,
            .band = type.band,
            .fs = in.fs,
            .fc1 = in.fc1,
            .fc2 = in.fc2,
            .order = in.order,
            .rippleDb = type.HasRipple() ? in.rippleDb : 0.0,
            .bits = in.bits,
            .format = in.format};
}

// Two structs share the name BiquadCascade, so the global one, which the record holds, needs its
// leading colons. CopySections does the copying in both directions.
iirdsp::BiquadCascade ToDsp(const ::BiquadCascade& c) {
    iirdsp::BiquadCascade out;
    iirdsp::CopySections(c, out);
    return out;
}

void FromDsp(const iirdsp::BiquadCascade& from, ::BiquadCascade& to) {
    iirdsp::CopySections(from, to);
}
