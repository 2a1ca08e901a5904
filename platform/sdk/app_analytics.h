#pragma once
// The app-analytics service: named events with typed parameters, after a dependency check.
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::sdk {

enum class DependencyStatus { Available, UnavailableMissing, UnavailableOther };

using AnalyticsValue = std::variant<std::string, double, int64_t>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

const char* ToString(DependencyStatus status);

class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;
    // The continuation runs on a worker thread: it must touch no game state.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
    // Off: events are no longer collected (the player refused analytics).
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
};

}  // namespace platform::sdk
