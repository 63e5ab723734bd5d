/*
 * Turns UTF-8 made of ASCII and Russian letters into one byte a character, sixteen or thirty-two
 * input bytes a step. Each step classifies the whole block by byte masks, computes a letter's
 * value in the place of its first byte, then squeezes out the places of the second bytes through a
 * shared table. A block with anything else in it is left untouched: in and out stay at its start,
 * and the caller decodes from there. The entry points pick a kernel from a table by processor
 * level; the plain kernel moves neither pointer, so all the work falls to the caller.
 */
#include "Utf8BlockDecoder.h"

#include "Simd.h"

#include <array>
#include <cstdint>

namespace {

using Decode = void (*)(const char *&in, const char *end, char *&out);

// The caller decodes each character.
void decodePlain(const char *&, const char *, char *&) {}

} // namespace

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace {

// Where the kept bytes of eight go, for each pattern of kept bytes.
struct Compaction
{
    // Each row is sixteen bytes, so aligning the first aligns them all, as the aligned loads in
    // storeKept need.
    alignas(16) std::array<std::array<uint8_t, 16>, 256> shuffle{};
    std::array<uint8_t, 256> count{};

    Compaction()
    {
        for (int mask = 0; mask < 256; ++mask) {
            int next = 0;
            // An index with its top bit set makes the shuffle write zero, so the places past the
            // kept bytes come out as zeros.
            shuffle[mask].fill(0x80);
            for (int i = 0; i < 8; ++i) {
                // Pattern 00000101 keeps bytes 0 and 2: its row begins 0, 2 and its count is 2.
                if (mask & (1 << i))
                    shuffle[mask][next++] = uint8_t(i);
            }
            count[mask] = uint8_t(next);
        }
    }
};

const Compaction &compaction()
{
    // Built at the first call and only read afterwards; the language makes that first call sound
    // from several threads.
    static const Compaction instance;
    return instance;
}

// Marks the bytes from low to low + span, both included, compared as unsigned. The subtraction
// wraps, so a byte below low becomes a large offset: with low 0x90 and span 0x2F, 0xBF gives 0x2F
// and is in, while 0x8F gives 0xFF and is out.
__attribute__((target("ssse3"))) __m128i inRange(__m128i v, char low, char span)
{
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset);
}

__attribute__((target("avx2"))) __m256i inRange(__m256i v, char low, char span)
{
    const __m256i offset = _mm256_sub_epi8(v, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(span)), offset);
}

// Stores the kept bytes of sixteen, in order, eight at a time; moves out past them.
__attribute__((target("ssse3"))) void storeKept(const Compaction &c, __m128i value, unsigned kept,
                                                char *&out)
{
    const unsigned low = kept & 0xFF;
    const unsigned high = (kept >> 8) & 0xFF;
    const __m128i lowShuffle =
        _mm_load_si128(reinterpret_cast<const __m128i *>(c.shuffle[low].data()));
    const __m128i highShuffle =
        _mm_load_si128(reinterpret_cast<const __m128i *>(c.shuffle[high].data()));
    // Eight bytes are written whatever the count; out moves by the count alone, so the next store
    // covers the surplus.
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(value, lowShuffle));
    out += c.count[low];
    // The shift brings the upper eight bytes down to places 0 to 7, which the rows' indexes speak
    // of.
    _mm_storel_epi64(reinterpret_cast<__m128i *>(out),
                     _mm_shuffle_epi8(_mm_srli_si128(value, 8), highShuffle));
    out += c.count[high];
}

// Sixteen bytes at a time.
__attribute__((target("ssse3"))) void decodeSsse3(const char *&in, const char *end, char *&out)
{
    const Compaction &c = compaction();
    const __m128i leadD0 = _mm_set1_epi8(char(0xD0));
    const __m128i leadD1 = _mm_set1_epi8(char(0xD1));
    // One byte more than the block, because n reads the byte after each place, the last included.
    while (end - in >= 17) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 1));
        // The comparison is signed: bytes from 0x80 up are negative and fail it.
        const __m128i ascii = _mm_cmpgt_epi8(v, _mm_set1_epi8(-1));
        const __m128i continuation =
            _mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xC0))), _mm_set1_epi8(char(0x80)));
        const __m128i d0 = _mm_cmpeq_epi8(v, leadD0);
        const __m128i d1 = _mm_cmpeq_epi8(v, leadD1);
        // А..п are D0 90..BF, р..я D1 80..8F, Ё D0 81, ё D1 91.
        const __m128i firstHalf = _mm_and_si128(d0, inRange(n, char(0x90), 0x2F));
        const __m128i secondHalf = _mm_and_si128(d1, inRange(n, char(0x80), 0x0F));
        const __m128i capitalYo = _mm_and_si128(d0, _mm_cmpeq_epi8(n, _mm_set1_epi8(char(0x81))));
        const __m128i smallYo = _mm_and_si128(d1, _mm_cmpeq_epi8(n, _mm_set1_epi8(char(0x91))));
        const __m128i letter =
            _mm_or_si128(_mm_or_si128(firstHalf, secondHalf), _mm_or_si128(capitalYo, smallYo));
        const int letters = _mm_movemask_epi8(letter);
        const int seconds = _mm_movemask_epi8(continuation);
        const int known = _mm_movemask_epi8(_mm_or_si128(ascii, letter)) | seconds;
        // Every byte must be ASCII, a letter's first byte or a continuation, and each continuation
        // must stand right after a letter's first byte. A letter in place 15 shifts out of the
        // sixteen bits, since its second byte lies beyond the block.
        if (known != 0xFFFF || seconds != ((letters << 1) & 0xFFFF))
            return; // something else, or a second byte without its first
        __m128i value = _mm_and_si128(ascii, v);
        // D0 90 becomes 0x90 + 0x30 = 0xC0 and D0 BF becomes 0xEF; the next line carries on from
        // D1 80, 0x80 + 0x70 = 0xF0, to 0xFF.
        value = _mm_or_si128(value, _mm_and_si128(firstHalf, _mm_add_epi8(n, _mm_set1_epi8(0x30))));
        value =
            _mm_or_si128(value, _mm_and_si128(secondHalf, _mm_add_epi8(n, _mm_set1_epi8(0x70))));
        value = _mm_or_si128(value, _mm_and_si128(capitalYo, _mm_set1_epi8(char(0xA8))));
        value = _mm_or_si128(value, _mm_and_si128(smallYo, _mm_set1_epi8(char(0xB8))));
        // Output never runs ahead of input, so eight bytes stored always fit.
        storeKept(c, value, unsigned(~seconds) & 0xFFFF, out);
        // A letter in the last place took its second byte from the next block.
        in += 16 + ((letters >> 15) & 1);
    }
}

// As decodeSsse3, thirty-two bytes at a time; what is left goes on sixteen at a time.
__attribute__((target("avx2"))) void decodeAvx2(const char *&in, const char *end, char *&out)
{
    const Compaction &c = compaction();
    const __m256i leadD0 = _mm256_set1_epi8(char(0xD0));
    const __m256i leadD1 = _mm256_set1_epi8(char(0xD1));
    while (end - in >= 33) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in));
        const __m256i n = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + 1));
        const __m256i ascii = _mm256_cmpgt_epi8(v, _mm256_set1_epi8(-1));
        const __m256i continuation = _mm256_cmpeq_epi8(
            _mm256_and_si256(v, _mm256_set1_epi8(char(0xC0))), _mm256_set1_epi8(char(0x80)));
        const __m256i d0 = _mm256_cmpeq_epi8(v, leadD0);
        const __m256i d1 = _mm256_cmpeq_epi8(v, leadD1);
        const __m256i firstHalf = _mm256_and_si256(d0, inRange(n, char(0x90), 0x2F));
        const __m256i secondHalf = _mm256_and_si256(d1, inRange(n, char(0x80), 0x0F));
        const __m256i capitalYo =
            _mm256_and_si256(d0, _mm256_cmpeq_epi8(n, _mm256_set1_epi8(char(0x81))));
        const __m256i smallYo =
            _mm256_and_si256(d1, _mm256_cmpeq_epi8(n, _mm256_set1_epi8(char(0x91))));
        const __m256i letter = _mm256_or_si256(_mm256_or_si256(firstHalf, secondHalf),
                                               _mm256_or_si256(capitalYo, smallYo));
        // Unsigned, so that the shift below drops a letter in place 31 without a mask, and kept >>
        // 16 brings in zeros.
        const auto letters = unsigned(_mm256_movemask_epi8(letter));
        const auto seconds = unsigned(_mm256_movemask_epi8(continuation));
        const unsigned known =
            unsigned(_mm256_movemask_epi8(_mm256_or_si256(ascii, letter))) | seconds;
        if (known != 0xFFFFFFFFu || seconds != letters << 1)
            return; // something else, or a second byte without its first
        __m256i value = _mm256_and_si256(ascii, v);
        value = _mm256_or_si256(
            value, _mm256_and_si256(firstHalf, _mm256_add_epi8(n, _mm256_set1_epi8(0x30))));
        value = _mm256_or_si256(
            value, _mm256_and_si256(secondHalf, _mm256_add_epi8(n, _mm256_set1_epi8(0x70))));
        value = _mm256_or_si256(value, _mm256_and_si256(capitalYo, _mm256_set1_epi8(char(0xA8))));
        value = _mm256_or_si256(value, _mm256_and_si256(smallYo, _mm256_set1_epi8(char(0xB8))));
        const unsigned kept = ~seconds;
        // The lower half goes first, as out must have moved past its bytes before the upper half
        // is stored.
        storeKept(c, _mm256_castsi256_si128(value), kept & 0xFFFF, out);
        storeKept(c, _mm256_extracti128_si256(value, 1), kept >> 16, out);
        in += 32 + ((letters >> 31) & 1);
    }
    // Reached only when fewer than 33 bytes are left; a block with something else in it has
    // returned above.
    decodeSsse3(in, end, out);
}

constexpr Simd::Choice<Decode> kernels[] = {
    {Simd::Level::Avx2, decodeAvx2},
    {Simd::Level::Ssse3, decodeSsse3},
    {Simd::Level::Plain, decodePlain},
};

} // namespace

#else

namespace {

// With this one entry kernelFor gives the plain kernel for any level, and available() is false.
constexpr Simd::Choice<Decode> kernels[] = {{Simd::Level::Plain, decodePlain}};

} // namespace

#endif

namespace Utf8BlockDecoder {
namespace {

Decode chosen()
{
    // Fixed at the first call, so every later decode() runs the same kernel.
    static const Decode kernel = Simd::kernelFor(kernels, Simd::level());
    return kernel;
}

} // namespace

bool available()
{
    // The plain kernel decodes nothing, so having it chosen means there is no block decoding.
    return chosen() != decodePlain;
}

// May stop well before end, even without moving, so the caller must decode the next character
// itself before trying again. The room at out must be at least the input left, because the stores
// write eight bytes at a time.
void decode(const char *&in, const char *end, char *&out)
{
    chosen()(in, end, out);
}

// Runs the level's instructions without asking the processor, so the caller must know from
// Simd::has() that it has them.
void decodeAt(Simd::Level level, const char *&in, const char *end, char *&out)
{
    Simd::kernelFor(kernels, level)(in, end, out);
}

} // namespace Utf8BlockDecoder
