#pragma once

// The fast kernels come in levels of the processor's vector instructions, each level with
// a kernel of its own in the kernel's table, best first; the plain level is portable C++.
// The level is chosen once for the program: the best the processor has, or the one that
// VORBALIN_SIMD names ("plain", "ssse3", "avx2") where the processor has it, so that the
// tests cover every level on one machine.
namespace Simd {

enum class Level { Avx2, Ssse3, Plain }; // best first

Level level();
// Whether this processor has the level's instructions; the plain level it always has.
bool has(Level level);
// The level's name, as VORBALIN_SIMD takes it.
const char *name(Level level);

// A kernel's implementation at one level; a kernel's table lists them best first and ends
// with the plain one.
template <typename Kernel> struct Choice
{
    Level level;
    Kernel kernel;
};

// The best kernel of the table no better than the level.
template <typename Kernel, int n> Kernel kernelFor(const Choice<Kernel> (&table)[n], Level level)
{
    for (const Choice<Kernel> &choice : table) {
        if (int(choice.level) >= int(level))
            return choice.kernel;
    }
    return table[n - 1].kernel;
}

} // namespace Simd
