#pragma once
// The equipped ink and pencil. Only what drawing needs for now: the catalogue of inks (plain,
// rainbow, shining) and pencils, and the item of each kind in use; ownership, prices, badges
// and the stored choice come with the rest of the cosmetics.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace veved {

struct CosmeticInk {
    std::string id;
    engine::Color color = engine::Color::Black();
    bool isShining = false;
    bool isRainbow = false;
};

struct CosmeticPencil {
    std::string id;
    std::string resourcesName;
    // The sprite's asset path.
    std::string LoadSprite() const;
};

class Cosmetics {
public:
    enum class Type : int32_t { Veved = 0, Glass = 1, Pencil = 2, Ink = 3 };

    static const std::vector<CosmeticInk>& allInks();
    static const std::vector<CosmeticPencil>& allPencils();

    // The item in use, never none: an id not in the catalogue gives the kind's first item.
    static const CosmeticInk& GetUsedInk();
    static const CosmeticPencil& GetUsedPencil();
    // Equips an ink or a pencil for this run (nothing is stored yet).
    static void UseItem(Type kind, const std::string& id);
    // Back to the first item of every kind.
    static void Reset();
};

}  // namespace veved
