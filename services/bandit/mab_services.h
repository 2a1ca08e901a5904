#pragma once
// What the bandit client asks of the outside services: two ids of this device, and the
// publisher's analytics and live-operations service (its core's readiness and the experiment
// events). The local stand-in records every call and is ready when told; the game uses it
// until that service is wired in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/event.h"

namespace moxo {

class MABServices {
public:
    using Json = nlohmann::ordered_json;

    virtual ~MABServices() = default;

    // The attribution service's id of this device, and the device's own unique identifier.
    virtual std::string AttributionDeviceId() = 0;
    virtual std::string DeviceUniqueIdentifier() = 0;

    // The live-operations core, and its ready event (raised on the main thread).
    virtual bool IsCoreReady() const = 0;
    engine::Event<> onCoreReady;

    virtual void SetGlobalAdditionalData(const Json& data) = 0;
    virtual void LogExperimentCohort(const std::string& experiment, const std::string& variant,
                                     const std::optional<Json>& additionalData) = 0;
    virtual void LogPredictionResult(const std::string& modelName, const std::string& modelVersion,
                                     const std::string& modelInput, const std::string& modelOutput,
                                     const Json& additionalData) = 0;
    virtual void LogDebug(const std::string& message, const Json& additionalData) = 0;
    // type is "Error".
    virtual void LogError(const std::string& type, const std::string& message,
                          const Json& additionalData) = 0;
};

class LocalMABServices : public MABServices {
public:
    struct Call {
        std::string name;  // "SetGlobalAdditionalData", "ExperimentCohort", "PredictionResult",
                           // "Debug", "Error"
        std::vector<std::string> texts;  // the call's texts in order
        Json data;                       // its additional (or global) data
    };

    // Script: the ids (derived from the machine's id unless set) and the core's state.
    std::optional<std::string> attributionDeviceId;
    std::optional<std::string> deviceUniqueIdentifier;
    bool coreReady = false;
    // Marks the core ready and raises onCoreReady.
    void BecomeReady();

    std::vector<Call> calls;
    std::vector<const Call*> CallsNamed(const std::string& name) const;

    std::string AttributionDeviceId() override;
    std::string DeviceUniqueIdentifier() override;
    bool IsCoreReady() const override { return coreReady; }
    void SetGlobalAdditionalData(const Json& data) override;
    void LogExperimentCohort(const std::string& experiment, const std::string& variant,
                             const std::optional<Json>& additionalData) override;
    void LogPredictionResult(const std::string& modelName, const std::string& modelVersion,
                             const std::string& modelInput, const std::string& modelOutput,
                             const Json& additionalData) override;
    void LogDebug(const std::string& message, const Json& additionalData) override;
    void LogError(const std::string& type, const std::string& message,
                  const Json& additionalData) override;
};

}  // namespace moxo
