// Stand-ins for the library entry and the parameter store in the object,
// stream and part record tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "schematic/PartSlots.h"
#include "schematic/PelkPartEntry.h"

struct FakeEntry : PelkPartEntry {
    std::string name = "ADDER";
    std::string prefix = "AD01";
    CSize size{4, 3};
    int sides = 1 | 4;
    std::vector<DWORD> pins;

    std::string GetName() const override { return name; }
    std::string GetRefPrefix() const override { return prefix; }
    CSize GetSize() const override { return size; }
    int GetSideFlags() const override { return sides; }
    int GetPinCount() const override { return static_cast<int>(pins.size()); }
    DWORD GetPinType(int i) const override {
        return i >= 0 && i < static_cast<int>(pins.size()) ? pins[static_cast<size_t>(i)]
                                                           : 0xFFFFFFFFu;
    }
};

// Records what the part record code exported and imported.
struct FakeStore : PartSlotStore {
    std::map<std::string, PartSlotValues> exports; // by parts number
    std::vector<std::string> used;                 // parts numbers in use
    bool allUsed = false;                          // every parts number in use
    struct Import {
        std::string keyword, partsNo;
        PartSlotValues values;
    };
    std::vector<Import> imports;

    bool ExportSlots(const char* keyword, const char* partsNo, PartSlotValues& out) const override {
        (void)keyword;
        auto it = exports.find(partsNo);
        if (it == exports.end()) return false;
        out = it->second;
        return true;
    }
    void ImportSlots(const char* keyword, const char* partsNo, const PartSlotValues& in) override {
        imports.push_back({keyword, partsNo, in});
    }
    int IsPartsNumberUsed(const char* partsNo) const override {
        if (allUsed) return 1;
        for (const std::string& u : used)
            if (u == partsNo) return 1;
        return 0;
    }
};
