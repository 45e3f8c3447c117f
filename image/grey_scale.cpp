#include <cstddef>

#include "image/effects.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

COLORREF Grey(COLORREF pixel) {
    double sum = GetGValue(pixel) * 0.587;
    sum = sum + GetBValue(pixel) * 0.114;
    sum = sum + GetRValue(pixel) * 0.299;
    // The sum never passes 255.0, so the truncated value fits a channel.
    const auto grey = static_cast<BYTE>(static_cast<int>(sum));
    return RGB(grey, grey, grey);
}

// Inlined into the AVX2 build too, where it vectorises as wide as that allows.
[[gnu::always_inline]] inline void GreyRun(COLORREF* pixels, std::ptrdiff_t count) {
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        pixels[i] = Grey(pixels[i]);
    }
}

#if defined(__x86_64__)

// The same sum in integers, a thousand times over, is exact. Unless it is a multiple of 1000,
// the sum lies at least 0.001 from an integer, far beyond the doubles' rounding, so both
// truncate alike (the tests check every colour). At a multiple, a tie, the doubles may fall
// just short of the integer: a block of eight with a tie takes the doubles. Eight integer sums
// cost two multiply-adds, where the doubles need conversions and twice the vectors. Every
// pixel of a picture already grey is a tie, so a run that starts with one, as each row of such
// a picture does, takes the doubles all along rather than paying for both.
__attribute__((target("avx2"))) void GreyRunAvx2(COLORREF* pixels, std::ptrdiff_t count) {
    const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
    const __m256i redBlueWeights = _mm256_set1_epi32(114 << 16 | 299);
    const __m256i greenWeight = _mm256_set1_epi32(587);
    const __m256i thousandth = _mm256_set1_epi32(33555);  // (w >> 3) x 33555 >> 22 == w / 1000
    const __m256i thousand = _mm256_set1_epi32(1000);
    // Byte 0 of each pixel copied to bytes 1 and 2; byte 3 cleared.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1,
                                            0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1);
    std::ptrdiff_t i = 0;
    bool firstBlock = true;
    for (; i + 8 <= count; i += 8) {
        auto* block = reinterpret_cast<__m256i*>(pixels + i);
        const __m256i pixel = _mm256_loadu_si256(block);
        const __m256i redBlue = _mm256_and_si256(pixel, lowBytes);
        const __m256i green = _mm256_and_si256(_mm256_srli_epi32(pixel, 8), lowBytes);
        const __m256i weighted = _mm256_add_epi32(_mm256_madd_epi16(redBlue, redBlueWeights),
                                                  _mm256_madd_epi16(green, greenWeight));
        // 16-bit products, cheaper than 32-bit ones: an eighth of a sum and a grey each fit the
        // low half of their lane, and the high half is 0.
        const __m256i grey = _mm256_srli_epi32(
            _mm256_mulhi_epu16(_mm256_srli_epi32(weighted, 3), thousandth), 22 - 16);
        const __m256i tie = _mm256_cmpeq_epi32(_mm256_madd_epi16(grey, thousand), weighted);
        if (_mm256_testz_si256(tie, tie)) {
            _mm256_storeu_si256(block, _mm256_shuffle_epi8(grey, spread));
        } else if (firstBlock) {
            break;
        } else {
            GreyRun(pixels + i, 8);
        }
        firstBlock = false;
    }
    GreyRun(pixels + i, count - i);
}

#endif

}  // namespace

void ApplyGrayScale(WorkImage& image) {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) {
        image.MapPixelRuns(GreyRunAvx2);
        return;
    }
#endif
    image.MapPixelRuns(GreyRun);
}
