#pragma once
// The bandit experiment client: asks the experiment service which arm of a multi-armed-bandit
// experiment this player gets, keeps the answer for the rest of the run and reports the
// assignment to the publisher's analytics.
//
// Request and answer are Fernet tokens under one key (setting "mab_fernet_key"); the key goes
// with every request, RSA-encrypted with the service's public key (setting "mab_public_key",
// the XML key-value form). The service is https://<"mab_host"><kPath>; a request gives up
// after "mab_timeout_seconds". Ids and keys never reach the log: the verbose lines that would
// show an id show kWithheld.
//
// A scene component: the application controller calls SendRequest once per run, then waits
// for IsInitialized and reads GetResults. The request is polled once a frame by a routine of
// this component.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"
#include "framework/singleton.h"
#include "services/bandit/mab_data.h"
#include "services/bandit/mab_services.h"

namespace moxo {

class MABController : public brisvel::SceneSingleton<MABController> {
public:
    using Json = nlohmann::ordered_json;

    static constexpr const char* INTERSTITIAL_EXPERIMENT_NAME =
        "plo_categorical_mab_adoptimization_intslvlntimer";
    static constexpr const char* endpoint_name = "categorical_mab";
    static constexpr const char* MABDeviceIDPrefsKey = "MAB_device_id";
    static constexpr const char* MABVersionPrefsKey = "MAB_version";
    static constexpr const char* kPath = "/production/databricks-categorical-mab-proxy";
    static constexpr const char* kAppId = "com.veved.game";
    static constexpr const char* kWithheld = "(withheld)";

    // Settings and their built-in defaults (our own service key pair and Fernet key).
    static constexpr const char* kHostSetting = "mab_host";
    static constexpr const char* kDefaultHost = "bandit.veved.example";
    static constexpr const char* kPublicKeySetting = "mab_public_key";
    static const char* const kDefaultPublicKeyXML;
    static constexpr const char* kKeySetting = "mab_fernet_key";
    static constexpr const char* kDefaultKey = "VHPtmN3vvoggZqHQ77torq6fitLDrnzVguX7A4QjYjc=";
    static constexpr const char* kTimeoutSetting = "mab_timeout_seconds";
    static constexpr double kDefaultTimeoutSeconds = 20;
    // A real answer is about a kilobyte.
    static constexpr size_t kMaxReplyBytes = 64 * 1024;

    static std::string URL();
    static std::string KEY();
    // The request's time-out; a setting that is no number of seconds from 0.1 to 600 is
    // reported (by name and origin) and the default is used.
    static double TimeoutSeconds();

    // The service's public key, from the setting when the component is created.
    std::string _publicKeyXML;

    // Run-wide state. results: experiment name -> answer, none when it did not open.
    static inline std::map<std::string, std::optional<MABIntersData>> results;
    static inline std::string savedExperimentName;
    static inline bool IsInitialized = false;

    // The install's advertising network, written when the attribution record arrives (from any
    // thread). A request also takes the services controller's current record when it has one.
    static void SetNetwork(const std::string& network);
    static std::string Network();
    static std::string GetPlatform() { return "android"; }

    // Starts the request routine on this component.
    engine::RoutineId SendRequest(const std::string& experimentName);
    // The stored answer; none when there is no entry for the name or it holds no record.
    static std::optional<MABIntersData> GetResults(const std::string& experimentName);
    // The stored "MAB_version", 0 when missing.
    static int32_t Version();
    // The user id sent to the service; decides "MAB_version" on its first call.
    static std::string GetIdentifier();

    // Standard Base64 of the PKCS #1 v1.5 encryption of the text with _publicKeyXML. Throws
    // std::runtime_error (naming the setting, never its value) when the key is unusable.
    std::string EncryptData(const std::string& content) const;
    // The answer text of a reply's "response", or the empty text (with an error line).
    static std::string DecryptData(const std::optional<std::string>& encryptedData);
    static void ProcessData(const std::string& experimentName, const std::string& message);
    // The wire body of a request: {"inputs":{"data":[D],"key":K}}. Calls GetIdentifier.
    std::string RequestBody(const std::string& experimentName) const;
    // The bandit request before it is sealed, as compact JSON. Calls GetIdentifier.
    static std::string BanditRequest(const std::string& experimentName);

    // Analytics steps (the publisher's service, through Services()).
    static void SetAnalyticsGlobalAdditionalData(const std::string& experimentName,
                                                 const MABIntersData* data);
    static void LogEvents(const std::string& experimentName);
    static void LogEventsWithSavedExperimentName();
    static void LogAbCohortEvent(const std::string& experimentName, const std::string& variant,
                                 const std::optional<Json>& additionalData);
    static void LogPredictionEvent(const MABIntersData* data, const std::string& experimentName);
    static void LogDebugEvent(const std::string& experimentName, const std::string& variant = {},
                              const std::string& status = {});
    static void LogErrorEvent(const std::string& errorType, const std::string& message,
                              const std::string& status, const std::string& experimentName,
                              const std::string& variant);

    // The outside services it reports to (the local stand-in unless replaced).
    static MABServices& Services();
    static void SetServices(std::unique_ptr<MABServices> services);
    // The stand-in in use, or none when another implementation was set.
    static LocalMABServices* LocalServices();

    // A new run: no answers, no network, not initialised, a fresh stand-in.
    static void ResetRunState();

    void Awake() override;

private:
    engine::Routine RequestRoutine(std::string experimentName);
};

}  // namespace moxo
