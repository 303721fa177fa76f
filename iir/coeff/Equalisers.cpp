/*
 * Holds the four equaliser types as constant descriptors and routes the work that differs between
 * them by those descriptors. A caller finds the descriptor by keyword, converts the record's
 * strings with ReadEqualiserInput and passes both to DesignEqualiser. The check of a refused
 * design goes to DescribeEqualiserRefusal, which makes the two texts shown to the user. No state
 * is kept between calls.
 */
#include "iir/coeff/Equalisers.h"

#include <cstring>

#include "fw/core/crt.h"

namespace coeffparts {

using iirdsp::EqualiserType;
using iirdsp::Refusal;

const EqualiserPart kLowShelfPart{"LOWSH",
                                  EqualiserType::LowShelf,
                                  "Parts Name:LOWSH(Low Shelving Filter), Parts Number:",
                                  "Slope:",
                                  29,
                                  95};
const EqualiserPart kHighShelfPart{"HIGHSH",
                                   EqualiserType::HighShelf,
                                   "Parts Name:HIGHSH(High Shelving Filter), Parts Number:",
                                   "Slope:",
                                   30,
                                   95};
const EqualiserPart kPeakingPart{"PEAKING",
                                 EqualiserType::Peaking,
                                 "Parts Name:PEAKING(Peaking Filter), Parts Number:",
                                 "Q:",
                                 31,
                                 95};
const EqualiserPart kNotchPart{
    "NOTCH", EqualiserType::Notch, "Parts Name:NOTCH(Notch Filter), Parts Number:", "Q:", 32, 115};

// The result points to one of the constants above, so the caller must not free it and may compare
// it by address. The keyword must not be null, since strcmp reads it.
const EqualiserPart* FindEqualiserPart(const char* keyword) {
    for (const EqualiserPart* p : {&kLowShelfPart, &kHighShelfPart, &kPeakingPart, &kNotchPart})
        if (std::strcmp(p->keyword, keyword) == 0) return p;
    return nullptr;
}

EqualiserInput ReadEqualiserInput(const IirEqParams& rec) {
    EqualiserInput in;
    in.fs = VAtof(rec.str[2]);
    in.fc = VAtof(rec.str[3]);
    in.gainDb = VAtof(rec.str[4]);
    // One field serves both meanings: it is the slope for the shelves and Q for the other two
    // types. DesignEqualiser and EqualiserReportOf tell them apart by the part.
    in.shape = VAtof(rec.str[5]);
    in.bits = VAtoi(rec.str[11]);
    in.format = VAtoi(rec.str[12]);
    return in;
}

// The rate comes from the fs argument and in.fs is not looked at: a record that says 44100 is
// designed at 48000 when the caller passes 48000.
iirdsp::SectionDesign DesignEqualiser(const EqualiserPart& part, const EqualiserInput& in,
                                      double fs) {
    switch (part.type) {
    case EqualiserType::LowShelf:
        return iirdsp::DesignLowShelf(fs, in.fc, in.gainDb, in.shape);
    case EqualiserType::HighShelf:
        return iirdsp::DesignHighShelf(fs, in.fc, in.gainDb, in.shape);
    case EqualiserType::Peaking:
        return iirdsp::DesignPeaking(fs, in.fc, in.gainDb, in.shape);
    // Notch leaves the switch for the return below it, so every path returns a design. It is the
    // one design that takes no gain.
    case EqualiserType::Notch:
        break;
    }
    return iirdsp::DesignNotch(fs, in.fc, in.shape);
}

RefusalText DescribeEqualiserRefusal(const EqualiserPart& part, const iirdsp::DesignCheck& check,
                                     const CString& partsNo) {
    // Ends the box only; the red line does not name the part. For a slope too steep, the box reads
    // "Slope is too steep", a line break, "for this Gain!!" and then this text, while the line is
    // "Slope is too steep for this Gain!!".
    const CString change = "  \r\nChange parameters of " + partsNo;
    // The box breaks its first line where the red line has a blank.
    auto text = [&change](const CString& first, const char* rest) {
        return RefusalText{first + "   \r\n" + rest + change, first + " " + rest};
    };
    const char* const shape = part.IsShelf() ? "Slope" : "Q";
    switch (check.refusal) {
    case Refusal::CutoffNotBelowNyquist:
        return text("Cutoff frequency needs to be", "smaller than Nyquist frequency!!");
    case Refusal::SampleRateNotPositive:
        return text("Sampling frequency needs to be", "bigger than 0 Hz!!");
    case Refusal::CutoffNotPositive:
        return text("Cutoff frequency needs to be", "bigger than 0 Hz!!");
    case Refusal::GainNotFinite:
        return text("Gain needs to be", "a finite number of dB!!");
    // Both refusals share one text, and the word in it follows the part's type, not the refusal.
    case Refusal::SlopeNotPositive:
    case Refusal::QNotPositive:
        return text(CString(shape) + " needs to be", "bigger than 0!!");
    case Refusal::SlopeTooSteepForGain:
        return text("Slope is too steep", "for this Gain!!");
    default:
        break;
    }
    return text("These parameters give", "no stable filter!!");
}

iirdsp::EqualiserReportParams EqualiserReportOf(const EqualiserPart& part, const IirEqParams& rec,
                                                const EqualiserInput& in) {
    iirdsp::EqualiserReportParams p;
    p.partNumber = rec.str[0].str();
    p.type = part.type;
    p.fs = in.fs;
    p.fc = in.fc;
    // Zeroed by type, because string 4 of a notch record can still hold a number that its design
    // never used.
    p.gainDb = part.HasGain() ? in.gainDb : 0.0;
    p.slope = part.IsShelf() ? in.shape : 0.0;
    p.q = part.IsShelf() ? 0.0 : in.shape;
    p.bits = in.bits;
    p.format = in.format;
    return p;
}

} // namespace coeffparts
