#pragma once
// The install-attribution service: events by token, advert revenue, and the attribution record
// of the install. Its attribution-changed callback comes from the service's own thread.
#include <functional>
#include <optional>
#include <string>

namespace platform::sdk {

struct AttributionRecord {
    std::string network;
    std::string campaign;
};

struct AttributionConfig {
    std::string appToken;
    bool sandbox = false;
    bool allowSuppressLogLevel = true;
    std::string logLevel = "info";
    bool sendInBackground = true;
    // Called from any thread; never under a lock of the service.
    std::function<void(const AttributionRecord&)> attributionChanged;
};

struct AdRevenue {
    std::string source;  // kAdRevenueSourceMediation
    double revenue = 0;
    std::string currency;
    std::string network;
    std::string adUnit;
    std::string placement;
};

inline constexpr const char* kAdRevenueSourceMediation = "mediation";

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
    virtual std::optional<AttributionRecord> GetAttribution() const = 0;
};

}  // namespace platform::sdk
