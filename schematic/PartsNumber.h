// The characters a parts number may hold.  A parts number is written into
// the netlist as a token of its own and joined to pin names with a period,
// so only characters that cannot pose as another token survive it: ASCII
// letters, digits and the signs _ - +.
#pragma once

#include "fw/core/CString.h"

constexpr int kMaxPartsNumberLength = 7;

// True when every character of text is one a parts number may hold (an
// empty text is valid: a part without a number).
bool IsValidPartsNumber(const char* text);

// The message shown for a parts number with other characters.
const char* InvalidPartsNumberMessage();
