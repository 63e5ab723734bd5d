#include "Utf8BlockDecoder.h"

#include <array>
#include <cstdint>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace {

// Where the kept bytes of eight go, for each pattern of kept bytes.
struct Compaction
{
    alignas(16) std::array<std::array<uint8_t, 16>, 256> shuffle{};
    std::array<uint8_t, 256> count{};

    Compaction()
    {
        for (int mask = 0; mask < 256; ++mask) {
            int next = 0;
            shuffle[mask].fill(0x80);
            for (int i = 0; i < 8; ++i) {
                if (mask & (1 << i))
                    shuffle[mask][next++] = uint8_t(i);
            }
            count[mask] = uint8_t(next);
        }
    }
};

const Compaction &compaction()
{
    static const Compaction instance;
    return instance;
}

__attribute__((target("ssse3"))) __m128i inRange(__m128i v, char low, char span)
{
    const __m128i offset = _mm_sub_epi8(v, _mm_set1_epi8(low));
    return _mm_cmpeq_epi8(_mm_min_epu8(offset, _mm_set1_epi8(span)), offset);
}

} // namespace

namespace Utf8BlockDecoder {

bool available()
{
    static const bool supported = __builtin_cpu_supports("ssse3");
    return supported;
}

__attribute__((target("ssse3"))) void decode(const char *&in, const char *end, char *&out)
{
    const Compaction &c = compaction();
    const __m128i leadD0 = _mm_set1_epi8(char(0xD0));
    const __m128i leadD1 = _mm_set1_epi8(char(0xD1));
    while (end - in >= 17) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        const __m128i n = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 1));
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
        if (known != 0xFFFF || seconds != ((letters << 1) & 0xFFFF))
            return; // something else, or a second byte without its first
        const int kept = ~seconds & 0xFFFF;
        __m128i value = _mm_and_si128(ascii, v);
        value = _mm_or_si128(value, _mm_and_si128(firstHalf, _mm_add_epi8(n, _mm_set1_epi8(0x30))));
        value =
            _mm_or_si128(value, _mm_and_si128(secondHalf, _mm_add_epi8(n, _mm_set1_epi8(0x70))));
        value = _mm_or_si128(value, _mm_and_si128(capitalYo, _mm_set1_epi8(char(0xA8))));
        value = _mm_or_si128(value, _mm_and_si128(smallYo, _mm_set1_epi8(char(0xB8))));
        // Output never runs ahead of input, so eight bytes stored always fit.
        const int low = kept & 0xFF;
        const int high = kept >> 8;
        const __m128i lowShuffle =
            _mm_load_si128(reinterpret_cast<const __m128i *>(c.shuffle[low].data()));
        const __m128i highShuffle =
            _mm_load_si128(reinterpret_cast<const __m128i *>(c.shuffle[high].data()));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out), _mm_shuffle_epi8(value, lowShuffle));
        out += c.count[low];
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out),
                         _mm_shuffle_epi8(_mm_srli_si128(value, 8), highShuffle));
        out += c.count[high];
        // A letter in the last place took its second byte from the next block.
        in += 16 + ((letters >> 15) & 1);
    }
}

} // namespace Utf8BlockDecoder

#else

namespace Utf8BlockDecoder {

bool available()
{
    return false;
}

void decode(const char *&, const char *, char *&) {}

} // namespace Utf8BlockDecoder

#endif
