/*
 * Sets the sections of a filter cascade to identity and turns an order string into its number, so
 * "3rd" gives 3.
 */
#include "schematic/ParamRecords.h"

void BiquadCascade::SetPassThrough() {
    for (int k = 0; k < kSections; ++k) {
        a0[k] = 1.0;
        a1[k] = a2[k] = b1[k] = b2[k] = 0.0;
    }
}

int ParseFilterOrder(const CString& order) {
    static const char* const kWords[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
    for (int i = 0; i < 8; ++i)
        if (order == kWords[i]) return i + 1;
    return 1;
}
