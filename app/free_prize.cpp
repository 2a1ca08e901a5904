/*
 * Picks the kind of the next free prize. Returning players first get two special picks, tracked by
 * isOldUser; after that a remote mode chooses between a plain random draw and a shuffled cycle.
 * The cycle is saved as text together with a position, so the walk goes on across launches.
 */
#include "app/free_prize.h"

#include <charconv>

#include "app/app_controller.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"

namespace veved {

namespace free_prize {

// The mix is fixed at 11 Gacha, 3 GachaBall and one of each cosmetic kind; shuffling changes only
// the order.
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

// The result always has at least one entry, even for an empty text, so index 0 is valid for the
// caller. "3,x,9" gives kind 3 and then Gacha twice.
std::vector<FreePrizeType> Split(std::string_view text) {
    std::vector<FreePrizeType> out;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        int32_t n = -1;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
        // The whole part must be a number, so "2a" is rejected although it begins with one.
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

using brisvel::RemoteVars;
using brisvel::SecurePrefs;

AppController::FreePrizeType AppController::GetCurrentFreePrizeType() {
    using T = FreePrizeType;
    auto& rng = free_prize::Rng();
    // The flag goes from 1 to 2 to 0 over two calls, so this branch serves the second pick and the
    // one below the first. Neither moves the cycle.
    if (isOldUser == 2) {
        isOldUser = 0;
        return T::GachaBall;
    }
    if (isOldUser == 1) {
        isOldUser = 2;
        // The range starts at 2, which leaves out the kinds with values 0 and 1.
        return T(std::uniform_int_distribution<int32_t>(2, 5)(rng));
    }
    const std::string mode = RemoteVars::ConvertLegacyId("ads", "free_prize_mode");
    // In this mode the six kinds are equally likely, and the saved cycle and position stay
    // untouched.
    if (RemoteVars::Has(mode) && RemoteVars::Get<int32_t>(mode) == 1)
        return T(std::uniform_int_distribution<int32_t>(0, 5)(rng));
    // Without a store there is no cycle to walk.
    if (!SecurePrefs::IsInitialized()) return T::Gacha;

    std::string text = SecurePrefs::GetString(free_prize::PrefsCycle);
    if (text.empty()) text = RenewFreePrizeCycle();
    const std::vector<T> cycle = free_prize::Split(text);
    int32_t index = SecurePrefs::GetInt(free_prize::PrefsCycleIndex);
    // A negative index would read before the cycle.
    if (index < 0 || size_t(index) >= cycle.size()) index = 0;
    // The next position is saved before returning and may lie one past the end: after entry 17 of
    // 18 it is 18, which the check above turns into 0 on the next call.
    SecurePrefs::SetInt(free_prize::PrefsCycleIndex, index + 1);
    return cycle[size_t(index)];
}

std::string AppController::RenewFreePrizeCycle() {
    const auto& shape = free_prize::CycleTemplate();
    std::vector<FreePrizeType> cycle(shape.begin(), shape.end());
    free_prize::Shuffle(cycle, free_prize::Rng());
    std::string text = free_prize::Join(cycle);
    // The saved position is left as it is. Without a store the new text is only returned.
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetString(free_prize::PrefsCycle, text);
    return text;
}

}  // namespace veved
