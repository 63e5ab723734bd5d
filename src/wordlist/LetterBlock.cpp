#include "LetterBlock.h"

#include "Simd.h"
#include "WordLetters.h"

#include <array>
#include <vector>

uint64_t LetterBlock::rankPlain(const char *in, char *out)
{
    const unsigned char *ranks = letterRanks();
    uint64_t letters = 0;
    for (unsigned j = 0; j < bytes; ++j) {
        const unsigned char rank = ranks[uint8_t(in[j])];
        out[j] = char(rank);
        letters |= uint64_t(rank != 0) << j;
    }
    return letters;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace {

// The letters fall into runs of bytes whose ranks count up by one (A to Z, a to z, the
// Cyrillic ones around Yo...): a byte's rank is its distance into its run plus the run's
// first rank, which takes a few comparisons per run rather than a lookup per byte.
struct RankRuns
{
    // Each in all thirty-two bytes of a vector.
    struct Run
    {
        alignas(32) std::array<char, 32> low;   // the run's first byte
        alignas(32) std::array<char, 32> last;  // its length less one
        alignas(32) std::array<char, 32> first; // the first byte's rank
    };
    std::vector<Run> runs;

    RankRuns()
    {
        const unsigned char *ranks = letterRanks();
        for (int b = 0; b < 256;) {
            if (ranks[b] == 0) {
                ++b;
                continue;
            }
            int end = b + 1;
            while (end < 256 && ranks[end] == ranks[end - 1] + 1)
                ++end;
            Run &run = runs.emplace_back();
            run.low.fill(char(b));
            run.last.fill(char(end - b - 1));
            run.first.fill(char(ranks[b]));
            b = end;
        }
    }
};

const RankRuns &rankRuns()
{
    static const RankRuns instance;
    return instance;
}

__attribute__((target("avx2"))) __m256i vector(const std::array<char, 32> &bytes)
{
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(bytes.data()));
}

__attribute__((target("avx2"))) uint32_t rank32(const RankRuns &runs, const char *in, char *out)
{
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in));
    __m256i rank = _mm256_setzero_si256();
    for (const RankRuns::Run &run : runs.runs) {
        const __m256i into = _mm256_sub_epi8(v, vector(run.low));
        const __m256i inRun = _mm256_cmpeq_epi8(_mm256_min_epu8(into, vector(run.last)), into);
        rank = _mm256_or_si256(rank,
                               _mm256_and_si256(inRun, _mm256_add_epi8(into, vector(run.first))));
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(out), rank);
    return ~uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi8(rank, _mm256_setzero_si256())));
}

__attribute__((target("avx2"))) uint64_t rankWide(const char *in, char *out)
{
    const RankRuns &runs = rankRuns();
    const uint64_t low = rank32(runs, in, out);
    return low | uint64_t(rank32(runs, in + 32, out + 32)) << 32;
}

using Rank = uint64_t (*)(const char *in, char *out);
constexpr Simd::Choice<Rank> kernels[] = {
    {Simd::Level::Avx2, rankWide},
    {Simd::Level::Plain, LetterBlock::rankPlain},
};

} // namespace

#else

namespace {

using Rank = uint64_t (*)(const char *in, char *out);
constexpr Simd::Choice<Rank> kernels[] = {{Simd::Level::Plain, LetterBlock::rankPlain}};

} // namespace

#endif

uint64_t LetterBlock::rank(const char *in, char *out)
{
    static const Rank kernel = Simd::kernelFor(kernels, Simd::level());
    return kernel(in, out);
}

uint64_t LetterBlock::rankAt(Simd::Level level, const char *in, char *out)
{
    return Simd::kernelFor(kernels, level)(in, out);
}
