// Messages every filter part (IIR and FIR) tells in the same words, from
// its monitor and from its evaluator.
#pragma once

#include "fw/core/CString.h"

// The coefficients of the part overflow the quantisation's bit count.
inline CString QuantizationErrorText(const CString& partsNo) {
    return partsNo + " has Quantization Error!! \r\nDecrease the bits for Quantization.  \r\nThe "
                     "integer has exceeded the limit. ";
}
