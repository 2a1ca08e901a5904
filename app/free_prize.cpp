#include "app/free_prize.h"

#include <charconv>

namespace veved {

namespace free_prize {

const std::array<FreePrizeType, 18>& CycleTemplate() {
    using T = FreePrizeType;
    static const std::array<T, 18> cycle = {
        T::Gacha,         T::Gacha,         T::Gacha,       T::Gacha,     T::Gacha,
        T::Gacha,         T::Gacha,         T::Gacha,       T::Gacha,     T::Gacha,
        T::Gacha,         T::CosmeticInk,   T::GachaBall,   T::GachaBall, T::GachaBall,
        T::CosmeticVeved, T::CosmeticGlass, T::CosmeticPen,
    };
    return cycle;
}

std::string Join(const std::vector<FreePrizeType>& cycle) {
    std::string text;
    for (size_t i = 0; i < cycle.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(int32_t(cycle[i]));
    }
    return text;
}

std::vector<FreePrizeType> Split(std::string_view text) {
    std::vector<FreePrizeType> out;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        int32_t n = -1;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        const bool number = ec == std::errc() && ptr == part.data() + part.size();
        // A number that names no kind would hand out a prize no screen can show.
        out.push_back(number && n >= 0 && n <= 5 ? FreePrizeType(n) : FreePrizeType::Gacha);
        if (end == text.size()) break;
        start = end + 1;
    }
    return out;
}

std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

}  // namespace free_prize

}  // namespace veved
