// Marks a function holding a whole-picture pass: with g++ it is also built for AVX2 and the
// better build is chosen when the program loads. The project builds with -ffp-contract=off, so
// both builds compute the same doubles. Clang 14 would need the mark on every declaration and
// does not inline the traversal into the AVX2 build, so there it is one plain build.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define IMAGE_PIXEL_PASS __attribute__((target_clones("avx2", "default")))
#else
#define IMAGE_PIXEL_PASS
#endif
