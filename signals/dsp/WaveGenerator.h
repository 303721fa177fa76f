// The waveforms of the SIGGEN source and the GENER generator.
//
// With w = (1 / fs) x (freq x 6.2831852) (the constant the generators have
// always used for 2 pi) and A the magnitude, for i = 0 .. n-1:
//   Sine      A sin(i w); the first sample is 0.
//   Square    v = A sin(i w); +A when v >= 0 (the first sample too), else -A.
//   Triangle  P = trunc(fs / freq), made even by adding 1 when odd, h = P/2:
//             u = 2 A (i mod h) / h; A - u when (i mod P) < h, else u - A.
//             Starts at +A, falls for h samples, jumps to -A, rises.
//   Sawtooth  P = trunc(fs / freq): ((i mod P) + 0.5) 2A / P - A.
//   White     (r - 16383) A / 16383.0 with r the next value of the old C
//             runtime's rand (VRand of fw/core/crt.h: the calling thread's
//             sequence, started at 1 and carried on from call to call);
//             freq is not used.
#pragma once

namespace sigdsp {

enum class WaveKind : int { Sine, Square, Triangle, Sawtooth, WhiteNoise };

// SIGGEN's wave code (record string 8), compared case-sensitively: "SIN",
// "SQ", "TRI", "SAW"; any other code ("WH", "" and "sin" included) is white
// noise.
WaveKind SigGenWaveFromCode(const char* code);
// GENER's wave code: "SQ" is the square wave, any other code the sine.
WaveKind GenerWaveFromCode(const char* code);

// SIGGEN's sample count trunc(fs x seconds), computed in double precision
// and saturated to 32 bits; 0 when that is negative or not a number.
int SigGenSampleCount(double fs, double seconds);

enum class WaveStatus : int {
    Ok = 0,
    BadRate = 1,      // fs is not a positive finite number of hertz
    BadFrequency = 2, // freq not finite; triangle, sawtooth: freq <= 0 or above fs
    BadMagnitude = 3, // magnitude not finite
};

// Fills out[0 .. n-1] with the waveform; out must hold n values.  fs and
// freq in Hz, magnitude in signal units (the peak value).  Nothing is
// written when n < 1.  A refused parameter fills the n values with 0.0 and
// names itself in the result, so no NaN or half-filled array comes back.
WaveStatus GenerateWave(WaveKind kind, double fs, double freq, double magnitude, double* out,
                        int n);

} // namespace sigdsp
