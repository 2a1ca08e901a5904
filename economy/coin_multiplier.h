#pragma once
// Coin prizes grow by the member's multiplier: the product in single precision, taken to the
// nearest whole number with halves to the even one (52.5 pays 52, 67.5 pays 68).
#include <cmath>
#include <cstdint>

namespace veved {

inline int32_t MultiplyCoins(int32_t coins, float multiplier) {
    const float product = float(coins) * multiplier;
    return int32_t(std::nearbyint(product));  // the default rounding mode: halves to even
}

}  // namespace veved
