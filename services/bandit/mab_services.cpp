/*
 * Stands in for the outside services by appending each logging call to one list, in call order,
 * which CallsNamed then filters by name. The device ids come from the preset values or, without
 * them, from the platform. Readiness is a plain flag that changes when BecomeReady is called.
 */
#include "services/bandit/mab_services.h"

#include "platform/device.h"

namespace moxo {

void LocalMABServices::BecomeReady() {
    // Set before the event, so a listener that asks IsCoreReady sees true. A second call raises
    // the event again.
    coreReady = true;
    onCoreReady.Raise();
}

std::vector<const LocalMABServices::Call*> LocalMABServices::CallsNamed(
    const std::string& name) const {
    // The pointers lead into calls; the next recorded call may move its storage, so use them
    // before logging more.
    std::vector<const Call*> out;
    for (const Call& c : calls)
        if (c.name == name) out.push_back(&c);
    return out;
}

std::string LocalMABServices::AttributionDeviceId() {
    return attributionDeviceId ? *attributionDeviceId : platform::Device::Identifier("attribution");
}

std::string LocalMABServices::DeviceUniqueIdentifier() {
    return deviceUniqueIdentifier ? *deviceUniqueIdentifier : platform::Device::UniqueIdentifier();
}

void LocalMABServices::SetGlobalAdditionalData(const Json& data) {
    calls.push_back({"SetGlobalAdditionalData", {}, data});
}

void LocalMABServices::LogExperimentCohort(const std::string& experiment,
                                           const std::string& variant,
                                           const std::optional<Json>& additionalData) {
    // No additional data is recorded as JSON null, the same as a null passed on purpose.
    calls.push_back({"ExperimentCohort", {experiment, variant}, additionalData.value_or(Json())});
}

void LocalMABServices::LogPredictionResult(const std::string& modelName,
                                           const std::string& modelVersion,
                                           const std::string& modelInput,
                                           const std::string& modelOutput,
                                           const Json& additionalData) {
    calls.push_back(
        {"PredictionResult", {modelName, modelVersion, modelInput, modelOutput}, additionalData});
}

void LocalMABServices::LogDebug(const std::string& message, const Json& additionalData) {
    calls.push_back({"Debug", {message}, additionalData});
}

void LocalMABServices::LogError(const std::string& type, const std::string& message,
                                const Json& additionalData) {
    calls.push_back({"Error", {type, message}, additionalData});
}

}  // namespace moxo
