#pragma once

// Whether the fast kernels may use the processor's vector instructions. VORBALIN_SIMD=off in
// the environment, read once, gives every kernel its plain form, so that the tests cover
// each form on any processor.
namespace Simd {

bool allowed();

} // namespace Simd
