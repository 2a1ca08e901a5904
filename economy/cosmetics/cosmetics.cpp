#include "economy/cosmetics/cosmetics.h"

namespace veved {

namespace {
std::string usedInk;
std::string usedPencil;
std::string usedVeved;
std::string usedGlass;

std::string GlassArt(const std::string& name) { return "Art/Items/Glass/" + name + ".svg"; }

template <typename T>
const T& ById(const std::vector<T>& all, const std::string& id) {
    for (const T& item : all)
        if (item.id == id) return item;
    return all.front();
}
}  // namespace

std::string CosmeticPencil::LoadSprite() const { return "Art/Drawing/" + resourcesName + ".svg"; }

std::string CosmeticGlass::LoadGlassSprite() const { return GlassArt(resourcesName); }
std::string CosmeticGlass::LoadFaceSadSprite() const { return GlassArt(faceSad); }
std::string CosmeticGlass::LoadFaceExcitedSprite() const { return GlassArt(faceExcited); }
std::string CosmeticGlass::LoadFaceHappySprite() const { return GlassArt(faceHappy); }
std::vector<std::string> CosmeticGlass::LoadFaceEatingSprites() const {
    std::vector<std::string> out;
    for (const auto& name : faceEating) out.push_back(GlassArt(name));
    return out;
}

const std::vector<CosmeticVeved>& Cosmetics::allWaters() {
    static const std::vector<CosmeticVeved> waters = {
        {"veved-01", {0.16f, 0.52f, 0.96f, 0.94f}},
    };
    return waters;
}

const std::vector<CosmeticGlass>& Cosmetics::allGlasses() {
    static const std::vector<CosmeticGlass> glasses = {
        {"glass-01",
         engine::Color::White(),
         "body",
         "face_sad",
         "face_excited",
         "face_happy",
         {"face_eating1", "face_eating2", "face_eating3"},
         "",
         ""},
    };
    return glasses;
}

const std::vector<CosmeticInk>& Cosmetics::allInks() {
    static const std::vector<CosmeticInk> inks = {
        {"ink-01", engine::Color::FromHex("#2F3B57"), false, false},
        {"ink-02", engine::Color::FromHex("#FFFFFF"), false, true},
        {"ink-03", engine::Color::FromHex("#E8A33A"), true, false},
    };
    return inks;
}

const std::vector<CosmeticPencil>& Cosmetics::allPencils() {
    static const std::vector<CosmeticPencil> pencils = {{"pencil-01", "Pencil"}};
    return pencils;
}

const CosmeticInk& Cosmetics::GetUsedInk() { return ById(allInks(), usedInk); }
const CosmeticPencil& Cosmetics::GetUsedPencil() { return ById(allPencils(), usedPencil); }
const CosmeticVeved& Cosmetics::GetUsedVeved() { return ById(allWaters(), usedVeved); }
const CosmeticGlass& Cosmetics::GetUsedGlass() { return ById(allGlasses(), usedGlass); }

void Cosmetics::UseItem(Type kind, const std::string& id) {
    if (kind == Type::Ink) usedInk = id;
    if (kind == Type::Pencil) usedPencil = id;
    if (kind == Type::Veved) usedVeved = id;
    if (kind == Type::Glass) usedGlass = id;
}

void Cosmetics::Reset() {
    usedInk.clear();
    usedPencil.clear();
    usedVeved.clear();
    usedGlass.clear();
}

}  // namespace veved
