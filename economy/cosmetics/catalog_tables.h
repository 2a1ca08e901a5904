#pragma once
// The rows of the cosmetics catalogue, built fresh by each call (the catalogue calls each once).
#include <string>
#include <vector>

#include "economy/cosmetics/cosmetics.h"

namespace veved::catalog {

std::vector<CosmeticVeved> Waters();
std::vector<CosmeticGlass> Glasses();
std::vector<CosmeticPencil> Pencils();
std::vector<CosmeticInk> Inks();
std::vector<Cosmetics::SpecialReward> BonusLevelRewards();
std::vector<Cosmetics::SpecialReward> DailyRewards();
std::vector<Cosmetics::SpecialReward> ChestRewards();
std::vector<std::string> AlwaysOwned();

}  // namespace veved::catalog
