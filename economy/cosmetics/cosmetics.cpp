#include "economy/cosmetics/cosmetics.h"

namespace veved {

namespace {
std::string usedInk;
std::string usedPencil;

template <typename T>
const T& ById(const std::vector<T>& all, const std::string& id) {
    for (const T& item : all)
        if (item.id == id) return item;
    return all.front();
}
}  // namespace

std::string CosmeticPencil::LoadSprite() const { return "Art/Drawing/" + resourcesName + ".svg"; }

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

void Cosmetics::UseItem(Type kind, const std::string& id) {
    if (kind == Type::Ink) usedInk = id;
    if (kind == Type::Pencil) usedPencil = id;
}

void Cosmetics::Reset() {
    usedInk.clear();
    usedPencil.clear();
}

}  // namespace veved
