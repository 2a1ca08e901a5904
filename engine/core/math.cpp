/*
 * Parses hex colour strings into Color values.
 */
#include "engine/core/math.h"

#include <cstring>

namespace engine {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color Color::FromHex(const char* hex) {
    if (!hex) return White();
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return White();
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return White();
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, so about 0.502. With six digits
        // the loop stops before c[3] and alpha stays 1.
        c[i] = float(hi * 16 + lo) / 255.f;
    }
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace engine
