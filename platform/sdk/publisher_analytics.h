#pragma once
// The publisher's analytics service, as far as rewarded adverts report to it: the advert shown,
// the reward collected, and what a watch was exchanged for.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
};

}  // namespace platform::sdk
