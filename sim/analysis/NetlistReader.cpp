// The netlist reader: the parts of "$PACKAGES" claim their records by parts
// number, and every input on a net of "$NETS" is linked to the part whose
// output is on the same net.
#include <map>
#include <set>
#include <utility>

#include "fw/core/CFile.h"
#include "fw/dlg/MessageBox.h"
#include "schematic/ParamStore.h"
#include "sim/analysis/Analysis.h"

namespace {

// A netlist beyond this size comes from no schematic: it is not read.
constexpr ULONGLONG kMaxNetlistBytes = 16u << 20;

const char* const kCannotRead = "Please save the schematic   \r\nbefore you see this component.  ";

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// The blank-separated tokens of one line.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// The lines of the text, without their CR LF or LF.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

// A member is the parts number, a point and the pin number; the pin number
// holds no point, so the last point divides them.
void AddMember(std::string_view token, NetlistNet& net) {
    const size_t dot = token.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return;
    net.members.push_back({std::string(token.substr(0, dot)), std::string(token.substr(dot + 1))});
}

CString LimitMessage(const AnalysisPartType& type) {
    CString text;
    if (type.limit == 1)
        text.Format("The maximum use of %s is ONE.  \r\nPlease delete some %s components.  ",
                    type.keyword, type.keyword);
    else
        text.Format("The maximum use of same component is TEN.  \r\n"
                    "Please delete some %s components.  ",
                    type.keyword);
    return text;
}

// The image parts form a chain of their own, outside the signal engine:
// BMPIN at its head, CNTRST parts along it, BMPOUT and HIST at its ends.
// Their entries in the store's array tables are bound and linked like the
// records of the signal parts, but only among themselves (array 1 of
// CNTRST, BMPOUT and HIST holds the driver of I1; array 1 of BMPIN is its
// file path).
const std::vector<AnalysisPartType>& ImagePartTypes() {
    using R = PartRole;
    static const std::vector<AnalysisPartType> types = {
        {"BMPIN", R::Source, 10},
        {"CNTRST", R::OneInput, 10},
        {"BMPOUT", R::Sink, 10},
        {"HIST", R::Sink, 10},
    };
    return types;
}

// Binds the netlist's parts of the given types to their records by parts
// number and links every input of those types to the output on its net
// among the same types.
void BindAndLink(ParamStore& store, const ParsedNetlist& netlist,
                 const std::vector<AnalysisPartType>& types, AnalysisMessages& messages) {
    for (const AnalysisPartType& type : types) {
        std::vector<CString> numbers;
        bool surplus = false;
        for (const NetlistPackage& p : netlist.packages) {
            if (p.type != type.keyword) continue;
            if (static_cast<int>(numbers.size()) < type.limit)
                numbers.emplace_back(p.number);
            else
                surplus = true;
        }
        if (surplus) messages.push_back({LimitMessage(type), MB_OK});
        store.RebindNumbers(type.keyword, numbers);
        for (int r = 0; r < kRecordsPerTable; ++r)
            for (int input = 1; input <= type.Inputs(); ++input)
                store.String(type.keyword, r, input)->Empty();
    }

    // Every bound part by its number, with the rank that decides which of
    // several outputs on one net drives it: the later type in the search
    // order, then the later record.
    struct Bound {
        const AnalysisPartType* type;
        int record;
        int rank;
    };
    std::map<std::string, Bound> parts;
    for (size_t t = 0; t < types.size(); ++t)
        for (int r = 0; r < store.GetCount(types[t].keyword) && r < kRecordsPerTable; ++r)
            parts[store.String(types[t].keyword, r, 0)->str()] = {
                &types[t], r, static_cast<int>(t) * kRecordsPerTable + r};

    for (const NetlistNet& net : netlist.nets) {
        const Bound* driver = nullptr;
        std::vector<std::pair<const Bound*, int>> inputs; // part, input 1 or 2
        for (const NetMember& m : net.members) {
            const auto it = parts.find(m.number);
            if (it == parts.end()) continue;
            const Bound& b = it->second;
            if (m.pin == "O" && b.type->DrivesNets()) {
                if (!driver || b.rank > driver->rank) driver = &b;
            } else if (m.pin == "I1" && b.type->Inputs() >= 1) {
                inputs.emplace_back(&b, 1);
            } else if (m.pin == "I2" && b.type->Inputs() == 2) {
                inputs.emplace_back(&b, 2);
            }
        }
        const CString link =
            driver ? *store.String(driver->type->keyword, driver->record, 0) : CString();
        for (const auto& [b, input] : inputs)
            *store.String(b->type->keyword, b->record, input) = link;
    }
}
} // namespace

AnalysisMessage DuplicateNumberMessage(const CString& number) {
    CString text;
    text.Format("The Parts Number %s is used by more than one component.  \r\n"
                "Please edit the schematic and SAVE it again.  ",
                number.c_str());
    return {text, MB_OK};
}

ParsedNetlist ParseNetlist(std::string_view text) {
    ParsedNetlist out;
    enum class Section { Before, Packages, Nets } section = Section::Before;
    bool continued = false; // the last net line ended in " ,"
    for (std::string_view line : Lines(text)) {
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) continue;
        switch (section) {
        case Section::Before:
            if (tokens[0] == "$PACKAGES") {
                out.hasPackages = true;
                section = Section::Packages;
            }
            break;
        case Section::Packages:
            if (tokens[0] == "$NETS") {
                section = Section::Nets;
            } else if (tokens.size() == 3 && tokens[0] == "!" && tokens[1].size() > 1 &&
                       tokens[1].back() == ';') {
                std::string_view type = tokens[1];
                type.remove_suffix(1);
                out.packages.push_back({std::string(type), std::string(tokens[2])});
            }
            break;
        case Section::Nets: {
            if (!continued && tokens[0] == "$END") return out;
            size_t first = 0;
            if (!continued) {
                // The net name comes first; it is never a member, whatever
                // it looks like.
                std::string_view name = tokens[0];
                if (name.back() == ';') name.remove_suffix(1);
                out.nets.push_back({std::string(name), {}});
                first = 1;
            }
            NetlistNet& net = out.nets.back();
            continued = tokens.back() == ",";
            const size_t last = continued ? tokens.size() - 1 : tokens.size();
            for (size_t i = first; i < last; ++i)
                if (tokens[i] != ",") AddMember(tokens[i], net);
            break;
        }
        }
    }
    return out;
}

bool ReadNetlistText(ParamStore& store, std::string_view text, AnalysisMessages& messages) {
    const ParsedNetlist netlist = ParseNetlist(text);

    // Two parts never share a record: a number listed twice refuses the
    // netlist before anything is bound.
    std::set<std::string> seen, repeated;
    for (const NetlistPackage& p : netlist.packages)
        if (!seen.insert(p.number).second && repeated.insert(p.number).second)
            messages.push_back(DuplicateNumberMessage(CString(p.number)));
    if (!repeated.empty()) return false;

    auto lock = store.Lock();
    BindAndLink(store, netlist, AnalysisPartTypes(), messages);
    BindAndLink(store, netlist, ImagePartTypes(), messages);
    return true;
}

bool ReadNetlist(ParamStore& store, const CString& netlistPath, AnalysisMessages& messages) {
    std::string text;
    CFile file;
    bool read = file.Open(netlistPath, CFile::modeRead | CFile::shareDenyNone);
    if (read) {
        try {
            const ULONGLONG length = file.GetLength();
            read = length <= kMaxNetlistBytes;
            if (read) {
                text.resize(static_cast<size_t>(length));
                read = file.Read(text.data(), static_cast<UINT>(length)) == length;
            }
        } catch (const CFileException&) {
            read = false;
        }
        file.Abort();
    }
    if (!read) {
        messages.push_back({kCannotRead, MB_OK});
        return false;
    }
    return ReadNetlistText(store, text, messages);
}
