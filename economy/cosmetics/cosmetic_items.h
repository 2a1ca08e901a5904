#pragma once
// One catalogue entry of each cosmetic kind. Every entry is made once, with the catalogue, and
// lives for the whole run; callers get shared references and never change them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace veved {

enum class CosmeticType : int32_t { Veved = 0, Glass = 1, Pencil = 2, Ink = 3 };

struct CosmeticItem {
    std::string id;
    int32_t price = 0;  // default coin price; 0 is a free item with no remote price
    bool isLimited = false;
    bool isVIP = false;  // a member item: always owned
    bool isRewardedVideo = false;
    bool isVevedBottleReward = false;
    // Set by the catalogue on every item a reward table names.
    bool isBonusLevelReward = false;
    bool isDailyReward = false;
    bool isChestReward = false;

    virtual ~CosmeticItem() = default;
    virtual CosmeticType Kind() const = 0;
    // Registers the remote price (collection "cosmetic_" + kind, key the compact id) when the
    // item is not free. Registering twice throws brisvel::RemoteVarsError.
    virtual void SetupRemoteVars() const;
    // What a coin purchase charges: 0 for a free item, else the remote price.
    virtual int32_t GetPrice() const;
    // Shown on the cosmetics screen: reward-table items with the overlay home screen, every
    // item that is not limited, and limited items once owned.
    virtual bool IsVisible() const;
    // The id without its hyphens ("glass-valentine-0" -> "glassvalentine0").
    std::string CompactId() const;
};

struct CosmeticVeved : CosmeticItem {
    engine::Color color = engine::Color::White();
    CosmeticType Kind() const override { return CosmeticType::Veved; }
};

// Sprite names under Cosmetics/Glasses/ and Cosmetics/Faces/; effects under Cosmetics/FX/.
struct CosmeticGlass : CosmeticItem {
    std::string resourcesName;
    engine::Color color = engine::Color::White();
    std::string faceSad, faceHappy, faceExcited;
    std::vector<std::string> faceEating;  // empty for all but one glass
    std::string fxIdle, fxHappy;          // empty for all but one glass
    CosmeticType Kind() const override { return CosmeticType::Glass; }

    // Asset paths of the art; nothing is cached.
    std::string LoadGlassSprite() const;
    std::string LoadFaceSadSprite() const;
    std::string LoadFaceHappySprite() const;
    std::string LoadFaceExcitedSprite() const;
    // Empty when the glass has no eating frames.
    std::vector<std::string> LoadFaceEatingSprites() const;
    // Template paths; empty when the glass names no effect.
    std::string LoadFXIdle() const;
    std::string LoadFXHappy() const;
};

struct CosmeticPencil : CosmeticItem {
    std::string resourcesName;
    CosmeticType Kind() const override { return CosmeticType::Pencil; }
    // The pencil sprite's asset path.
    std::string LoadSprite() const;
};

struct CosmeticInk : CosmeticItem {
    engine::Color color = engine::Color::Black();
    bool isShining = false;
    bool isRainbow = false;
    std::string challengeId;  // the level class whose progress earns the ink
    int32_t challengeProgress = 0;
    CosmeticType Kind() const override { return CosmeticType::Ink; }
};

// Art of each kind for the screens: a water's drop swatch and an ink's swatch, drawn by
// assets/Art/art_cosmetics.py like the sprites above.
std::string VevedSwatchArt(const std::string& id);
std::string InkSwatchArt(const std::string& id);

}  // namespace veved
