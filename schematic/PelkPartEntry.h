// What a placed part needs of its library index entry (CPartIndex of the part
// libraries): name, reference prefix, size, pin sides and pin type words.
// The library's index entry provides it; tests supply their own.  A placed
// part keeps a pointer to its entry and does not own it.
#pragma once

#include <string>

#include "fw/core/types.h"

class PelkPartEntry {
  public:
    virtual ~PelkPartEntry() = default;
    // The part name as placed (the part type keyword, at most 15 bytes).
    virtual std::string GetName() const = 0;
    // Reference prefix the parts number is built from ("U" by default; a
    // prefix beginning with "-" gives parts without a number).
    virtual std::string GetRefPrefix() const = 0;
    // Width and height in grid units of 10.
    virtual CSize GetSize() const = 0;
    // OR of the sides carrying pins: 1 left, 2 top, 4 right, 8 bottom.
    virtual int GetSideFlags() const = 0;
    virtual int GetPinCount() const = 0;
    // Pin type word of pin i (bits 0-7 offset in grid steps, bits 16-17
    // side 0 left, 1 top, 2 right, 3 bottom); 0xFFFFFFFF when i is out of
    // range.
    virtual DWORD GetPinType(int i) const = 0;
};
