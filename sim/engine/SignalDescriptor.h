// What every evaluator of the engine returns about the signal it delivered:
// eight 32-bit integers in a fixed order.  A descriptor whose valid flag is 0
// carries no signal; its other fields are then not interpreted.
#pragma once

#include <cstdint>

struct SignalDescriptor {
    std::int32_t nSampleRate = 0; // sampling rate in Hz
    std::int32_t nBits = 0;       // bits per sample
    std::int32_t nChannels = 0;   // 1 or 2
    std::int32_t nSamples = 0;    // samples per channel
    std::int32_t nTotalBytes = 0; // size of the signal as a file
    std::int32_t nDataBytes = 0;  // size of the sample data
    std::int32_t nSelChannel = 0; // channel one-channel displays show: 1 left, 2 right
    std::int32_t bValid = 0;      // 0: no signal

    bool IsValid() const { return bValid != 0; }
};
