#pragma once
// Level, hint, reward, option, equipment and advert milestones for a telemetry service. None is
// attached to this game: every report takes its arguments and does nothing, before or after
// Init. Analytics that reach a service go through the tracker and the attribution extension.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace veved {

class TelemetryExtension {
public:
    class GameEvent {
    public:
        explicit GameEvent(std::string name) : name_(std::move(name)) {}
        template <typename T>
        GameEvent& AddParam(const std::string& key, const T& value) {
            return *this;
        }
        const std::string& name() const { return name_; }

    private:
        std::string name_;
    };
    class VevedGameEvent : public GameEvent {
    public:
        using GameEvent::GameEvent;
    };
    struct ProductData {
        std::string name;
        std::string type;
        int32_t amount = 0;
    };
    struct ProductSpent {
        std::string virtualCurrency;
        std::string virtualType;
        int32_t virtualAmount = 0;
    };
    using NotificationCallback =
        std::function<void(const GameEvent&, const std::map<std::string, std::string>&)>;

    static inline bool IsInitialized = false;

    // Sets IsInitialized; later calls change nothing.
    static void Init() { IsInitialized = true; }
    // Accepted, never kept nor called.
    static void SetOnProcessNotificationCallback(NotificationCallback callback) {}

    static void TrackLevelStarted(const std::string& levelId, const std::string& levelName,
                                  const std::string& levelType) {}
    static void TrackLevelCompleted(const std::string& levelId, const std::string& levelName,
                                    const std::string& levelType, int stars, int64_t coins,
                                    int64_t hints) {}
    static void TrackLevelFailed(const std::string& levelId, const std::string& levelName,
                                 const std::string& levelType) {}
    static void TrackLevelAbandoned(const std::string& levelId, const std::string& levelName,
                                    const std::string& levelType) {}
    static void TrackHintUsed(const std::string& levelId, const std::string& levelName,
                              const std::string& levelType) {}
    static void TrackBonusCollected(const std::string& name, int64_t coins, int64_t hints) {}
    static void TrackFillIncrement() {}
    static void TrackFillComplete() {}
    static void TrackRewardCollected() {}
    static void TrackTransaction(const std::string& name, const ProductData& received,
                                 const ProductSpent& spent) {}
    static void TrackTransaction(const std::string& name, const std::vector<ProductData>& received,
                                 const std::vector<ProductSpent>& spent) {}
    static void TrackOptions(const std::string& option, bool value) {}
    static void TrackEquip(const std::string& item, const std::string& type) {}
    static void TrackRewardedVideo(const std::string& levelId, const std::string& reason,
                                   bool failed, const std::string& resourceName,
                                   int32_t resourceQuantity) {}
    static void TrackRewardedVideoComplete(const std::string& levelId, const std::string& reason) {}

    // Back to not initialized, for a fresh run.
    static void ResetRunState() { IsInitialized = false; }
};

}  // namespace veved
