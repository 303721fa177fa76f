// The FIR filtering kernel of the simulation: a block of samples through up
// to 400 taps, with the part's delay line carried from block to block.
//
// Delay line: 400 doubles per channel, position 0 the newest input and
// position k the input k samples earlier, exactly as the direct form
//   for each sample: line[0] = x; y = sum line[k] taps[k], k = 0..ntaps-1;
//                    line[k] = line[k-1] for k = ntaps-1 down to 1
// leaves it: after a block of n samples, line[k] = x[n - k] for k = 1 ..
// ntaps-1 (earlier blocks' inputs where n - k < 0), line[0] = x[n - 1] as
// well, and positions from ntaps on are not touched.  With 0 taps the
// output is zero and line[0] still takes each input.
//
// The block is computed as a convolution over contiguous memory: the first
// ntaps-1 outputs from the delay line joined with the head of the block, the
// rest straight from the block, with SIMD kernels chosen once at run time
// (AVX-512, AVX2 with FMA, SSE2).  No allocation, no modulo per tap.
#pragma once

namespace firdsp {

enum class FirKernel { Auto, Portable, Sse2, Avx2, Avx512 };

// True when this machine runs the kernel (Auto and Portable always).
bool FirKernelSupported(FirKernel kernel);
// The kernel that Auto picks on this machine.
FirKernel FirKernelInUse();

// Filters n samples of x into y.
//   line: the channel's delay line, 400 doubles; cleared first unless
//         carryState (the caller carries it only during real-time output).
//   taps: ntaps values; ntaps is taken within 0..400.
//   x, y: n samples each (n < 0 counts as 0); they must not overlap.
//   kernel: Auto for the fastest; the others for tests and benchmarks (an
//           unsupported one falls back to Portable).
void FilterBlock(double* line, const double* taps, int ntaps, const double* x, double* y, int n,
                 bool carryState, FirKernel kernel = FirKernel::Auto);

} // namespace firdsp
