#pragma once
// The equipped water, glass, ink and pencil. Only what the level needs for now: the catalogue
// of inks (plain, rainbow, shining), pencils, waters and glasses, and the item of each kind in
// use; ownership, prices, badges and the stored choice come with the rest of the cosmetics.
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

struct CosmeticVeved {
    std::string id;
    engine::Color color = engine::Color::White();
};

// Names of art under Art/Items/Glass; effects are template paths (empty: none).
struct CosmeticGlass {
    std::string id;
    engine::Color color = engine::Color::White();
    std::string resourcesName;
    std::string faceSad, faceExcited, faceHappy;
    std::vector<std::string> faceEating;
    std::string fxIdle, fxHappy;
    // Asset paths of the sprites.
    std::string LoadGlassSprite() const;
    std::string LoadFaceSadSprite() const;
    std::string LoadFaceExcitedSprite() const;
    std::string LoadFaceHappySprite() const;
    std::vector<std::string> LoadFaceEatingSprites() const;
};

class Cosmetics {
public:
    enum class Type : int32_t { Veved = 0, Glass = 1, Pencil = 2, Ink = 3 };

    static const std::vector<CosmeticInk>& allInks();
    static const std::vector<CosmeticPencil>& allPencils();
    static const std::vector<CosmeticVeved>& allWaters();
    static const std::vector<CosmeticGlass>& allGlasses();

    // The item in use, never none: an id not in the catalogue gives the kind's first item.
    static const CosmeticInk& GetUsedInk();
    static const CosmeticPencil& GetUsedPencil();
    static const CosmeticVeved& GetUsedVeved();
    static const CosmeticGlass& GetUsedGlass();
    // Equips an item for this run (nothing is stored yet).
    static void UseItem(Type kind, const std::string& id);
    // Back to the first item of every kind.
    static void Reset();
};

}  // namespace veved
