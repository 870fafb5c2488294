#pragma once
// The two roundings that the layout and drawing rules use.

#include <cmath>
#include <cstdint>

// a × b / c with a 64-bit product, rounded to the nearest integer with
// halves away from zero. Lengths at 96 dpi become MulDiv(v, ppi, 96).
constexpr int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t n = product < 0 ? -product : product;
    const std::int64_t d = c < 0 ? -std::int64_t(c) : c;
    const std::int64_t q = (n + d / 2) / d;
    return int(negative ? -q : q);
}

// Rounds to the nearest integer with halves to the even neighbour.
inline int RoundHalfEven(double value) { return int(std::nearbyint(value)); }
