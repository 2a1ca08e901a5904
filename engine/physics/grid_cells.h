#pragma once
// Internal to engine/physics: the square cells the particle pass and free flight file things in.
#include <cmath>
#include <cstdint>

namespace engine::physics_detail {

// A cell's key: 16 bits a side, so cells 65,536 apart share one, which only costs a test.
inline uint32_t CellKey(int32_t cx, int32_t cy) {
    return uint32_t(uint16_t(cy)) << 16 | uint16_t(cx);
}

inline int32_t CellOf(float v, float size) { return int32_t(std::floor(v / size)); }

}  // namespace engine::physics_detail
