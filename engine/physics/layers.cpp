/*
 * Keeps one shared table of layer names and collision masks, which the LayerMask and Layers
 * functions read and change. Layer numbers out of range are ignored by the setters and give an
 * empty or false answer elsewhere. A version counter lets a reader notice that the masks may have
 * changed.
 */
#include "engine/physics/layers.h"

#include <array>

namespace engine {

namespace {
struct LayerTable {
    std::array<std::string, kMaxPhysicsLayers> names;
    // Bit b of masks[a] says whether a and b collide; bit a of masks[b] must agree.
    std::array<uint32_t, kMaxPhysicsLayers> masks;
    uint32_t version = 0;
    LayerTable() { Reset(); }
    void Reset() {
        for (int i = 0; i < kMaxPhysicsLayers; ++i) {
            names[size_t(i)] = Layers::kDefaultNames[i];
            masks[size_t(i)] = 0xFFFFu;
        }
        // Counts on through a reset, so a reader holding an older number still sees a change.
        ++version;
    }
};
LayerTable& Table() {
    static LayerTable t;
    return t;
}
bool Valid(int layer) { return layer >= 0 && layer < kMaxPhysicsLayers; }
}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (auto n : names) m = m | Of(NameToLayer(n));
    return m;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    auto& t = Table();
    for (int i = 0; i < kMaxPhysicsLayers; ++i)
        if (t.names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return Valid(layer) ? Table().names[size_t(layer)] : std::string();
}

namespace Layers {

void SetName(int layer, std::string name) {
    if (Valid(layer)) Table().names[size_t(layer)] = std::move(name);
}

void SetCollision(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return;
    auto& t = Table();
    if (collide) {
        // Both rows are written to keep the matrix symmetric. From the defaults, parting 1 and 3
        // leaves masks[1] at 0xFFF7 and masks[3] at 0xFFFD.
        t.masks[size_t(a)] |= 1u << b;
        t.masks[size_t(b)] |= 1u << a;
    } else {
        t.masks[size_t(a)] &= ~(1u << b);
        t.masks[size_t(b)] &= ~(1u << a);
    }
    ++t.version;
}

bool GetCollision(int a, int b) {
    return Valid(a) && Valid(b) && (Table().masks[size_t(a)] & (1u << b)) != 0;
}

LayerMask CollisionMask(int layer) {
    return Valid(layer) ? LayerMask(Table().masks[size_t(layer)]) : LayerMask();
}

void ResetToDefaults() { Table().Reset(); }

uint32_t MatrixVersion() { return Table().version; }

}  // namespace Layers
}  // namespace engine
