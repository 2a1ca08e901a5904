#pragma once
// The publisher's analytics service: rewarded adverts (shown, collected, what a watch was
// exchanged for), the player data sent before each report, the level and mission reports with
// their loadout, virtual purchases, experiment cohorts, the global extra data, and the event
// filter (priority level and whitelist countries) set once live-operations values are in.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::sdk {

struct Product {
    std::string name;
    std::string type;  // "virtual_currency", "item", ...
    int32_t amount = 0;
};

// What an advert or purchase gave (or cost): a name and its products.
struct RewardRecord {
    std::string name;
    std::vector<Product> products;
};

using PublisherParams = std::map<std::string, std::string>;
using PublisherJson = nlohmann::ordered_json;

struct PlayerData {
    int32_t softCurrency = 0;
    int32_t playerLevel = 0;
    int32_t playerExperience = 0;
};

// A level or mission report. Absent fields are not sent.
enum class MissionStep { Started, Completed, Failed, Abandoned };
struct MissionReport {
    std::optional<int64_t> level;
    int32_t attempt = 1;
    std::optional<int32_t> score;
    std::optional<RewardRecord> reward;
    std::string missionType;  // "Level", "Boss", "Challenge", ...
    std::optional<std::string> missionName;
    std::optional<std::string> missionId;
    std::optional<bool> isTutorial;
    PublisherJson additionalData;  // the loadout
};

// Coins or hints exchanged for something in the game (no receipt to validate).
struct VirtualPurchase {
    std::string name;
    RewardRecord spent;
    RewardRecord received;
    std::string location;
    std::string productId;
    PublisherJson additionalData;
};

// Events up to this priority are sent.
enum class PriorityLevel { P0 = 0, P1, P2, P3, P4, P5 };

class PublisherAnalytics {
public:
    virtual ~PublisherAnalytics() = default;
    virtual void GameStart() = 0;
    virtual void RewardedVideoShown(const std::string& placement, const std::string& network,
                                    std::optional<int> levelNumber,
                                    const PublisherParams& params) = 0;
    virtual void RewardedVideoCollected(const std::string& placement, const RewardRecord& reward,
                                        std::optional<int> levelNumber,
                                        const PublisherParams& params) = 0;
    // A purchase with nothing received and no receipt to validate.
    virtual void Purchase(const std::string& name, const std::string& location,
                          const RewardRecord& spent) = 0;

    virtual void SetPlayerData(const PlayerData& data) = 0;
    virtual void SetSoftCurrency(int32_t coins) = 0;
    virtual void Mission(MissionStep step, const MissionReport& report) = 0;
    virtual void Purchase(const VirtualPurchase& purchase) = 0;
    virtual void ABCohort(const std::string& experiment, const std::string& cohort,
                          const std::optional<PublisherJson>& additionalData) = 0;
    virtual void SetGlobalAdditionalData(const PublisherJson& data) = 0;
    virtual void SetWhitelistPriorityLevel(PriorityLevel level) = 0;
    virtual void AddWhitelistCountries(const std::vector<std::string>& countries) = 0;
};

// "P0" .. "P5".
const char* PriorityLevelName(PriorityLevel level);
// "P0" .. "P5" (any case, blanks around allowed) or the digit alone; none otherwise.
std::optional<PriorityLevel> ParsePriorityLevel(const std::string& text);

}  // namespace platform::sdk
