/*
 * Builds the cosmetics catalogue once from the tables in code and answers lookups by id from it,
 * falling back to row 0 of the kind. The first call that needs the catalogue constructs it,
 * indexes the rows and sets their reward flags; Init later registers the remote prices and gives
 * the player any default item not yet owned. GetPrice of a priced item therefore relies on Init
 * having run, while lookups, colours and art paths do not. Ownership goes through HasItem,
 * UnlockItem and UseItem to the save store.
 */
#include "economy/cosmetics/cosmetics.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

#include "app/app_controller.h"
#include "economy/cosmetics/catalog_tables.h"
#include "engine/core/log.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"

namespace veved {

namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;

// The rows of one kind with an index by id. The index points into the vector, so rows must not be
// added, removed or reordered once it is built, and a copied Kind would still point into the
// source's rows.
template <typename T>
struct Kind {
    std::vector<T> all;
    std::unordered_map<std::string, const T*> byId;

    explicit Kind(std::vector<T> rows) : all(std::move(rows)) {
        // When two rows share an id, emplace keeps the first; the later one stays in the list but
        // cannot be looked up.
        for (const T& item : all) byId.emplace(item.id, &item);
    }
    const T& Get(const std::string& id) const {
        auto it = byId.find(id);
        // The fallback reads row 0, so each table must hold at least one row.
        return it == byId.end() ? all.front() : *it->second;
    }
};

// The catalogue is built from the tables in code on first use, so a level shown without a
// start-up (a test, a tool) still finds its default looks; Init adds what needs the store.
struct Catalogue {
    Kind<CosmeticVeved> waters{catalog::Waters()};
    Kind<CosmeticGlass> glasses{catalog::Glasses()};
    Kind<CosmeticPencil> pencils{catalog::Pencils()};
    Kind<CosmeticInk> inks{catalog::Inks()};
    std::vector<Cosmetics::SpecialReward> bonusLevel = catalog::BonusLevelRewards();
    std::vector<Cosmetics::SpecialReward> daily = catalog::DailyRewards();
    std::vector<Cosmetics::SpecialReward> chest = catalog::ChestRewards();
    std::vector<std::string> alwaysOwned = catalog::AlwaysOwned();
    // Members initialise in declaration order, so the set must stay below the vector it copies
    // from.
    std::unordered_set<std::string> alwaysOwnedSet{alwaysOwned.begin(), alwaysOwned.end()};

    Catalogue() {
        Flag(bonusLevel, &CosmeticItem::isBonusLevelReward);
        Flag(daily, &CosmeticItem::isDailyReward);
        Flag(chest, &CosmeticItem::isChestReward);
    }

    // The reward flags are the one thing written after the rows are made.
    template <typename T>
    static void Mark(Kind<T>& kind, const std::string& id, bool CosmeticItem::*flag) {
        // A reward id missing from its kind is logged and skipped, and the rest are still flagged.
        // The const_cast only undoes the const of the index pointer: the rows themselves are not
        // const objects, and Cat has not handed them out yet.
        auto it = kind.byId.find(id);
        if (it != kind.byId.end()) const_cast<T*>(it->second)->*flag = true;
        else engine::Log::Error("Cosmetics: reward table names " + id + ", not in the catalogue");
    }
    void Flag(const std::vector<Cosmetics::SpecialReward>& table, bool CosmeticItem::*flag) {
        for (const auto& r : table) {
            if (!r.glass.empty()) Mark(glasses, r.glass, flag);
            if (!r.veved.empty()) Mark(waters, r.veved, flag);
            if (!r.pencil.empty()) Mark(pencils, r.pencil, flag);
        }
    }
};

const Catalogue& Cat() {
    // Built by the first caller; the initialisation of a local static is thread-safe. Nothing run
    // during the build may call Cat, because re-entering that initialisation is undefined.
    static const Catalogue catalogue;
    return catalogue;
}

bool initialized = false;

// The overlay home screen is on (remote "HomeScreen" is 1).
bool IsNewMenuActive() {
    return RemoteVars::Has("HomeScreen") && RemoteVars::Get<int32_t>("HomeScreen") == 1;
}

// The folder must bring its own trailing slash: "Cosmetics/Inks/" and "ink-1" give
// "Art/Cosmetics/Inks/ink-1.svg".
std::string ArtPath(const char* folder, const std::string& name) {
    return std::string("Art/") + folder + name + ".svg";
}

}  // namespace

// ---- items ----

std::string CosmeticItem::CompactId() const {
    // Priced ids of one kind must still differ without hyphens: "a-b1" and "ab-1" both become
    // "ab1" and would claim the same remote price key.
    std::string out;
    for (char c : id)
        if (c != '-') out += c;
    return out;
}

// The table price becomes the remote variable's default. Collection and key must stay built as in
// GetPrice, or the price is registered under one name and read under another.
void CosmeticItem::SetupRemoteVars() const {
    if (price != 0)
        RemoteVars::Add("cosmetic_" + Cosmetics::TypeToString(Kind()), CompactId(), price);
}

int32_t CosmeticItem::GetPrice() const {
    // A free item was never registered, so it must return before the remote lookup.
    if (price == 0) return 0;
    return RemoteVars::Get<int32_t>("cosmetic_" + Cosmetics::TypeToString(Kind()), CompactId());
}

bool CosmeticItem::IsVisible() const {
    // With the overlay home screen off, reward items fall through to the ordinary rule, so a
    // limited one stays hidden until owned.
    if ((isDailyReward || isBonusLevelReward || isChestReward) && IsNewMenuActive()) return true;
    if (!isLimited) return true;
    return Cosmetics::HasItem(Kind(), id);
}

std::string CosmeticGlass::LoadGlassSprite() const {
    return ArtPath(AppController::ResourcesCosmeticsGlassPath, resourcesName);
}
std::string CosmeticGlass::LoadFaceSadSprite() const {
    return ArtPath(AppController::ResourcesCosmeticsFacePath, faceSad);
}
std::string CosmeticGlass::LoadFaceHappySprite() const {
    return ArtPath(AppController::ResourcesCosmeticsFacePath, faceHappy);
}
std::string CosmeticGlass::LoadFaceExcitedSprite() const {
    return ArtPath(AppController::ResourcesCosmeticsFacePath, faceExcited);
}
std::vector<std::string> CosmeticGlass::LoadFaceEatingSprites() const {
    std::vector<std::string> out;
    for (const auto& name : faceEating)
        out.push_back(ArtPath(AppController::ResourcesCosmeticsFacePath, name));
    return out;
}
std::string CosmeticGlass::LoadFXIdle() const {
    // Unlike the sprites, the effect path gets no "Art/" prefix and no ".svg" ending.
    return fxIdle.empty() ? "" : AppController::ResourcesCosmeticsFXPath + fxIdle;
}
std::string CosmeticGlass::LoadFXHappy() const {
    return fxHappy.empty() ? "" : AppController::ResourcesCosmeticsFXPath + fxHappy;
}

std::string CosmeticPencil::LoadSprite() const {
    return ArtPath(AppController::ResourcesCosmeticsPencilPath, resourcesName);
}

std::string VevedSwatchArt(const std::string& id) {
    // Going through the catalogue gives an unknown id the default water's swatch instead of a path
    // made from that id.
    return ArtPath("Cosmetics/Waters/", Cosmetics::GetVeved(id).id);
}
std::string InkSwatchArt(const std::string& id) {
    return ArtPath("Cosmetics/Inks/", Cosmetics::GetInk(id).id);
}

// ---- catalogue ----

void Cosmetics::Init() {
    if (initialized) {
        engine::Log::Error("Cosmetics.Init runs once per run; the second call changes nothing.");
        return;
    }
    // Set before the work, so IsInitialized is already true while prices are being registered and
    // defaults granted.
    initialized = true;
    const Catalogue& cat = Cat();
    for (const auto& w : cat.waters.all) w.SetupRemoteVars();
    for (const auto& g : cat.glasses.all) g.SetupRemoteVars();
    for (const auto& p : cat.pencils.all) p.SetupRemoteVars();
    for (const auto& i : cat.inks.all) i.SetupRemoteVars();
    for (Type type : {Type::Veved, Type::Glass, Type::Pencil, Type::Ink}) {
        const std::string& id = GetItem(type, "").id;
        // A default already owned is left alone, so a later start does not replace the item the
        // player has equipped.
        if (HasItem(type, id)) continue;
        UnlockItem(type, id, "", false);
        UseItem(type, id, false);
    }
}

bool Cosmetics::IsInitialized() { return initialized; }
// Clears the flag only. The next Init registers the prices again, so the remote variables must
// have been cleared as well.
void Cosmetics::Reset() { initialized = false; }

const std::vector<CosmeticVeved>& Cosmetics::allWaters() { return Cat().waters.all; }
const std::vector<CosmeticGlass>& Cosmetics::allGlasses() { return Cat().glasses.all; }
const std::vector<CosmeticPencil>& Cosmetics::allPencils() { return Cat().pencils.all; }
const std::vector<CosmeticInk>& Cosmetics::allInks() { return Cat().inks.all; }
const std::vector<Cosmetics::SpecialReward>& Cosmetics::allBonusLevelRewards() {
    return Cat().bonusLevel;
}
const std::vector<Cosmetics::SpecialReward>& Cosmetics::allDailyRewards() { return Cat().daily; }
const std::vector<Cosmetics::SpecialReward>& Cosmetics::allChestRewards() { return Cat().chest; }
const std::vector<std::string>& Cosmetics::alwaysOwnedItems() { return Cat().alwaysOwned; }

const CosmeticVeved& Cosmetics::GetVeved(const std::string& id) { return Cat().waters.Get(id); }
const CosmeticGlass& Cosmetics::GetGlass(const std::string& id) { return Cat().glasses.Get(id); }
const CosmeticPencil& Cosmetics::GetPencil(const std::string& id) { return Cat().pencils.Get(id); }
const CosmeticInk& Cosmetics::GetInk(const std::string& id) { return Cat().inks.Get(id); }

const CosmeticItem& Cosmetics::GetItem(Type type, const std::string& id) {
    switch (type) {
        case Type::Glass:
            return GetGlass(id);
        case Type::Pencil:
            return GetPencil(id);
        case Type::Ink:
            return GetInk(id);
        case Type::Veved:
        // A value outside the enum is looked up as a water, which is why HasItem checks the range
        // before asking.
        default:
            return GetVeved(id);
    }
}

bool Cosmetics::IsCosmeticExists(const std::string& id) {
    const Catalogue& cat = Cat();
    return cat.waters.byId.count(id) || cat.glasses.byId.count(id) || cat.pencils.byId.count(id) ||
           cat.inks.byId.count(id);
}

// The list carries no kind, so an id on it counts as owned in whichever kind it is asked for.
bool Cosmetics::IsAlwaysOwned(const std::string& id) { return Cat().alwaysOwnedSet.count(id) != 0; }

// These words are part of the save keys and of the remote price collections; changing one cuts
// players off from what is stored under the old word.
std::string Cosmetics::TypeToString(Type type) {
    switch (type) {
        case Type::Veved:
            return "veved";
        case Type::Glass:
            return "glass";
        case Type::Pencil:
            return "pencil";
        case Type::Ink:
            return "ink";
    }
    return "";
}

engine::Color Cosmetics::HexToColor(const std::string& text) {
    const engine::Color black{0, 0, 0, 1};
    if (text.size() != 7 || text[0] != '#') return black;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        // The character tests are undefined for negative values, which a plain char can hold,
        // hence the unsigned cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c)) return black;
        // Each digit shifts the earlier ones up four bits; a letter counts from 10, so 'f' gives 5
        // + 10 = 15.
        rgb = rgb * 16 + uint32_t(std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    // "#ff8000" gives red 255/255 = 1, green 128/255, about 0.5, and blue 0.
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f,
            float(rgb & 0xff) / 255.f, 1.f};
}

Cosmetics::Character Cosmetics::CharacterOf(Type type) {
    switch (type) {
        case Type::Veved:
            return {"veved", "02"};
        case Type::Glass:
            return {"cup", "03"};
        case Type::Pencil:
            return {"pen", "01"};
        case Type::Ink:
            return {"ink", "04"};
    }
    return {};
}

}  // namespace veved
