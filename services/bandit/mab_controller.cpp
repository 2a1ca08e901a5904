/*
 * Asks the experiment service for an arm and reports the answer to analytics. RequestRoutine
 * builds the encrypted body, polls the request once a frame and hands a good reply to ProcessData,
 * which decrypts and parses it, stores it in results and then runs the analytics steps. Those
 * steps go through the replaceable services object, and the cohort event waits until its core is
 * ready. The user id and version live in secure preferences; GetIdentifier has to run before
 * Version is read, because it is what stores them.
 */
#include "services/bandit/mab_controller.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "platform/crypto.h"
#include "platform/fernet.h"
#include "platform/http.h"
#include "platform/rsa.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"

namespace moxo {

// Our own service key pair; its private half is known only to the tests.
const char* const MABController::kDefaultPublicKeyXML =
    "<RSAKeyValue><Modulus>mpxMKPpsEC3jWvOyDv9tskv0DmpJW6aXEOxAOUMSfUUF9MgqsCoRFhQbJixyL29r76U+"
    "V2GYNHA05QGU8jX51WgyN8opzAy2KsIyrKtWs94ox9IHHqrO0N7ey9KyZHz6yKDNS4c4YfA52jpCocTnbyktURqco1"
    "OJUfpm9gdAc6jlpVb8j0FB7riahwL7rjoofIjUe2/gwhkVrj09dOzonlMLvprPOEgNQAd8rrCKPK/o4cGcUck462gj"
    "DDgVFWivxP9T22+5eE9n2mGrvPzCaCkhn02kGNoN8EZgFnbS0dYaytIZJzfToa3mL2T4ZyoSN9w1XX03j5USZrIJEu"
    "mUWQ==</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>";

namespace {

using Json = nlohmann::ordered_json;
using brisvel::SecurePrefs;

// Guards NetworkValue, which may be written from any thread while a request reads it. Being
// function-local statics, both are created on first use, whatever the start-up order of other
// files.
std::mutex& NetworkMutex() {
    static std::mutex m;
    return m;
}
std::string& NetworkValue() {
    static std::string network;
    return network;
}

std::unique_ptr<MABServices>& ServicesSlot() {
    static std::unique_ptr<MABServices> services = std::make_unique<LocalMABServices>();
    return services;
}

// The listener now waiting on the current services object's onCoreReady, or none. LogEvents uses
// it to avoid adding a second one.
std::optional<engine::Event<>::Id>& CoreReadyListener() {
    static std::optional<engine::Event<>::Id> id;
    return id;
}

void Verbose(const std::string& line) {
    if (auto* services = MoxoController::Instance()) services->VerboseLog(line);
}

// "the setting mab_fernet_key (from the environment variable VEVED_MAB_FERNET_KEY)": where a
// value came from, never the value.
std::string SettingNamed(const char* name) {
    auto origin = platform::Settings::Origin(name);
    return std::string("the setting ") + name + " (" + (origin ? "from " + *origin : "built in") +
           ")";
}

// Throws instead of returning nothing, so a bad key takes the ordinary failure path of
// RequestRoutine or DecryptData.
platform::FernetKey ConfiguredKey() {
    std::string why;
    auto key = platform::FernetKey::FromText(MABController::KEY(), &why);
    if (!key)
        throw std::runtime_error(SettingNamed(MABController::kKeySetting) + " is unusable: " + why);
    return *key;
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Json AdditionalData(const std::string& experimentName) {
    return Json{{"experiment_name", Lower(experimentName)},
                {"endpoint_name", MABController::endpoint_name}};
}

// The first result of the answer; none without an answer or a list. Every step reads only the
// first, so an empty list is a failure of the answer.
const MABIntersDataResult* FirstResult(const MABIntersData* data) {
    if (!data || !data->result) return nullptr;
    if (data->result->empty()) throw MABDataError("the answer's result list is empty");
    return &data->result->front();
}

// Compact output. Bytes that are not valid UTF-8 are replaced, where the default handler would
// throw in the middle of a request or report.
std::string Dump(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string MABController::URL() {
    return "https://" + platform::Settings::Get(kHostSetting, kDefaultHost) + kPath;
}

std::string MABController::KEY() { return platform::Settings::Get(kKeySetting, kDefaultKey); }

double MABController::TimeoutSeconds() {
    auto text = platform::Settings::Find(kTimeoutSetting);
    if (!text) return kDefaultTimeoutSeconds;
    char* end = nullptr;
    const std::string t = platform::TrimBlanks(*text);
    double v = std::strtod(t.c_str(), &end);
    // An empty text needs its own test, since strtod then leaves end at the terminator just as for
    // a full match. "20s" fails on the leftover letter, and the negated range also refuses "nan",
    // for which both comparisons are false.
    if (t.empty() || *end != '\0' || !(v >= 0.1 && v <= 600)) {
        // The message spells out 20 s, so it has to change together with kDefaultTimeoutSeconds.
        engine::Log::Error(SettingNamed(kTimeoutSetting) +
                           " is not a number of seconds from 0.1 to 600; the request gives up "
                           "after 20 s");
        return kDefaultTimeoutSeconds;
    }
    return v;
}

void MABController::SetNetwork(const std::string& network) {
    std::lock_guard<std::mutex> lock(NetworkMutex());
    NetworkValue() = network;
}

std::string MABController::Network() {
    std::lock_guard<std::mutex> lock(NetworkMutex());
    return NetworkValue();
}

void MABController::Awake() {
    SceneSingleton::Awake();
    // A key already set on the component wins over the setting. The setting is read once here,
    // unlike the host and the Fernet key, which are looked up on each use.
    if (_publicKeyXML.empty())
        _publicKeyXML = platform::Settings::Get(kPublicKeySetting, kDefaultPublicKeyXML);
}

engine::RoutineId MABController::SendRequest(const std::string& experimentName) {
    return StartRoutine(RequestRoutine(experimentName));
}

std::optional<MABIntersData> MABController::GetResults(const std::string& experimentName) {
    auto it = results.find(experimentName);
    if (it == results.end()) return std::nullopt;
    return it->second;
}

int32_t MABController::Version() {
    return SecurePrefs::HasKey(MABVersionPrefsKey) ? SecurePrefs::GetInt(MABVersionPrefsKey) : 0;
}

// Picks the id once and stores it, so later calls return the same one even if the services would
// now report another. A stored id is used as it is; a first session takes the attribution id, and
// an older install takes the device's own identifier.
std::string MABController::GetIdentifier() {
    std::string id;
    // Writes the version only when none is stored. Without that test a new user, given version 2
    // on the first call, would drop to 1 on the second, which goes through the stored-id branch.
    auto storeVersion = [](int32_t version, const char* line) {
        if (SecurePrefs::HasKey(MABVersionPrefsKey)) return;
        SecurePrefs::SetInt(MABVersionPrefsKey, version);
        Verbose(line);
    };
    if (SecurePrefs::HasKey(MABDeviceIDPrefsKey)) {
        id = SecurePrefs::GetString(MABDeviceIDPrefsKey);
        Verbose(std::string("[MAB] User has a stored ID: ") + kWithheld);
        storeVersion(1, "[MAB] User is an existing user, use MAB v1");
    } else if (TrackerClock::IsFirstSession()) {
        id = Services().AttributionDeviceId();
        // An attribution service that has no id yet must not pin an empty one for good.
        if (id.empty()) id = Services().DeviceUniqueIdentifier();
        SecurePrefs::SetString(MABDeviceIDPrefsKey, id);
        Verbose(std::string("[MAB] First play session, use the attribution device ID: ") +
                kWithheld);
        storeVersion(2, "[MAB] User is a new user, use MAB v2");
    } else {
        id = Services().DeviceUniqueIdentifier();
        SecurePrefs::SetString(MABDeviceIDPrefsKey, id);
        Verbose(std::string("[MAB] Existing user, use old ID and store it: ") + kWithheld);
        storeVersion(1, "[MAB] User is an existing user, use MAB v1");
    }
    Verbose("[MAB] MAB v" + std::to_string(Version()) + " is active!");
    return id;
}

std::string MABController::BanditRequest(const std::string& experimentName) {
    Json request;
    // Must come before the Version test below: on a fresh install Version is 0 until this call
    // stores it, and a new user's request would lack the version 2 fields.
    request["user_id"] = GetIdentifier();
    request["app_id"] = kAppId;
    request["platform"] = GetPlatform();
    request["endpoint_name"] = endpoint_name;
    // Sent exactly as given, while the analytics events use the lower-cased name.
    request["experiment_name"] = experimentName;
    request["ignore_cache"] = false;
    if (Version() >= 2) {
        request["app_version"] = TrackerClock::kBuildVersion;
        // The network saved by SetNetwork is the fallback; the controller's current attribution
        // record replaces it when there is one.
        std::string network = Network();
        if (auto* services = MoxoController::Instance())
            if (auto record = services->Attribution()) network = record->network;
        request["user_attributes"] = Json{{"network", network}};
        const std::string force = brisvel::RemoteVars::Has("expName")
                                      ? brisvel::RemoteVars::Get<std::string>("expName")
                                      : std::string();
        // The remote value itself is not sent: any text that is not blank asks for the "control"
        // arm.
        if (!platform::TrimBlanks(force).empty()) request["force"] = "control";
    }
    return Dump(request);
}

// RSA can seal only a text shorter than its modulus, so this is used for the short Fernet key,
// while the request itself is sealed with that key.
std::string MABController::EncryptData(const std::string& content) const {
    std::string why;
    auto key = platform::RsaPublicKey::FromXml(_publicKeyXML, &why);
    if (!key) throw std::runtime_error(SettingNamed(kPublicKeySetting) + " is unusable: " + why);
    auto sealed = key->Encrypt(content, &why);
    if (!sealed) throw std::runtime_error(why);
    return platform::Base64::Encode(*sealed);
}

std::string MABController::RequestBody(const std::string& experimentName) const {
    // Read first, so an unusable Fernet key throws before BanditRequest can store an id or a
    // version.
    const platform::FernetKey key = ConfiguredKey();
    const std::string token = platform::Fernet::Seal(key, BanditRequest(experimentName));
    Json body;
    // A Fernet token is already Base64 text and is encoded once more here; DecryptData removes the
    // same two layers from the answer.
    body["inputs"]["data"] = Json::array({platform::Base64::Encode(token)});
    body["inputs"]["key"] = EncryptData(KEY());
    return Dump(body);
}

// Takes the name by value: the routine outlives SendRequest's caller, and a reference could dangle
// after the first wait.
engine::Routine MABController::RequestRoutine(std::string experimentName) {
    platform::Http::Request request;
    std::string failure;
    // Bad settings and keys throw while the request is built. The text is kept in failure, so
    // these cases and transport errors share one report below.
    try {
        platform::Http::Options options;
        options.timeoutSeconds = TimeoutSeconds();
        // Connecting gets at most 10 s of the total: a 20 s time-out gives 10, a 5 s one gives 5.
        options.connectTimeoutSeconds = std::min(options.timeoutSeconds, 10.0);
        options.maxReplyBytes = kMaxReplyBytes;
        request = platform::Http::Request::PostJson(URL(), RequestBody(experimentName), options);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) {
        while (!request.Poll()) co_await engine::Wait::NextFrame();
        if (request.Result().ok()) {
            // Copied out because the next line discards the request that holds the body.
            const std::string reply = request.Result().body;
            request = {};
            ProcessData(experimentName, reply);
            co_return;
        }
        failure = request.Result().error;
    }
    engine::Log::Error("Categorical MAB request failed: " + failure);
    engine::Log::Guarded("Categorical MAB error event",
                         [&] { LogErrorEvent("Error", failure, "", experimentName, ""); });
}

// Undoes RequestBody's layers: outer Base64, then the Fernet token. Failures thrown as standard
// exceptions give the empty text, which ProcessData treats as an answer without a record.
std::string MABController::DecryptData(const std::optional<std::string>& encryptedData) {
    std::string failure;
    try {
        if (!encryptedData) throw std::runtime_error("the reply has no response text");
        std::string unquoted;
        // Quote marks are not Base64 characters, so each one is dropped before decoding: "QUJD" in
        // quotes becomes plain QUJD.
        for (char c : *encryptedData)
            if (c != '"') unquoted += c;
        auto tokenBytes = platform::Base64::Decode(unquoted);
        if (!tokenBytes) throw std::runtime_error("the response is not Base64");
        const std::string token(tokenBytes->begin(), tokenBytes->end());
        auto opened = platform::Fernet::Open(ConfiguredKey(), token);
        if (!opened) throw std::runtime_error(opened.error);
        return *opened.plain;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    engine::Log::Error("Error decrypting Categorical MAB model data: " + failure);
    return {};
}

void MABController::ProcessData(const std::string& experimentName, const std::string& message) {
    try {
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line turns into an error with a clear text.
        const Json reply = Json::parse(message, nullptr, false);
        if (reply.is_discarded()) throw MABDataError("the reply is not JSON");
        const std::string answer = DecryptData(ResponseData::FromJson(reply).response);
        std::optional<MABIntersData> record;
        // An empty answer or a JSON null leaves record unset. It is still stored below, so the
        // experiment has an entry and GetResults returns none for it.
        if (!answer.empty()) {
            const Json json = Json::parse(answer, nullptr, false);
            if (json.is_discarded()) throw MABDataError("the answer is not JSON");
            if (!json.is_null()) record = MABIntersData::FromJson(json);
        }
        // The first answer stays: a second reply for the same experiment throws before the store
        // and ends in the catch below.
        if (results.count(experimentName))
            throw MABDataError("the experiment " + experimentName + " already has an answer");
        const MABIntersData* data = nullptr;
        {
            // Stored before any report, since LogEvents reads the record back from results. The
            // data pointer stays valid because std::map does not move its entries on later
            // inserts.
            auto& stored = results.emplace(experimentName, std::move(record)).first->second;
            if (stored) data = &*stored;
        }
        SetAnalyticsGlobalAdditionalData(experimentName, data);
        // An error text in the answer is reported but stops nothing; the cohort and prediction
        // events still follow.
        if (data && data->error && !data->error->empty()) {
            engine::Log::Error("Response error: " + *data->error);
            LogErrorEvent("Error", *data->error, data->status.value_or(""), experimentName, "");
        }
        if (data) {
            LogEvents(experimentName);
            LogPredictionEvent(data, experimentName);
        } else {
            engine::Log::Error("Error decrypting the data");
            LogErrorEvent("Error", "deserialization_error", "", experimentName, "");
        }
        LogDebugEvent(experimentName);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Caught process data exception: ") + e.what());
        engine::Log::Guarded("Categorical MAB error event", [&] {
            LogErrorEvent("Error", "deserialization_exception", "", experimentName, "");
        });
    }
    // Set last, and on the caught failure path too, so a caller waiting for it goes on after an
    // unreadable reply and finds results already filled.
    IsInitialized = true;
}

// Builds the context with a placeholder text for each missing value, so these fields are present
// even when data is null; only user_segment is left out when missing or empty. The whole is nested
// under the lower-cased experiment name.
void MABController::SetAnalyticsGlobalAdditionalData(const std::string& experimentName,
                                                     const MABIntersData* data) {
    const MABIntersDataResult* first = FirstResult(data);
    Json context;
    context["model_name"] =
        data && data->model_name ? *data->model_name : std::string("null data or model_name");
    context["variant"] =
        first && first->variant ? *first->variant : std::string("null data, result, or variant");
    // arm_id is passed on as the JSON value received, whatever its type; the fallback is wrapped
    // in Json so both branches have one type.
    context["arm_id"] =
        first && !first->arm_id.is_null() ? first->arm_id : Json("null data, result or arm_id");
    context["request_id"] =
        data && data->request_id ? *data->request_id : std::string("null data or request_id");
    if (data && data->user_segment && !data->user_segment->empty())
        context["user_segment"] = *data->user_segment;
    Services().SetGlobalAdditionalData(Json{{Lower(experimentName), context}});
}

void MABController::LogEvents(const std::string& experimentName) {
    if (Services().IsCoreReady()) {
        auto record = GetResults(experimentName);
        const MABIntersDataResult* first = FirstResult(record ? &*record : nullptr);
        LogAbCohortEvent(Lower(experimentName),
                         first && first->variant ? *first->variant
                                                 : std::string("null data, result, or variant"),
                         std::nullopt);
        return;
    }
    // One name and one listener wait at a time. Another call before the core is ready replaces the
    // name and keeps the listener.
    savedExperimentName = experimentName;
    if (!CoreReadyListener())
        CoreReadyListener() =
            Services().onCoreReady.Add([] { LogEventsWithSavedExperimentName(); });
}

void MABController::LogEventsWithSavedExperimentName() {
    // Removed before logging, so a later signal does not repeat the event. With the id cleared,
    // LogEvents can also register again if the core is still not ready.
    if (auto& id = CoreReadyListener()) {
        Services().onCoreReady.Remove(*id);
        id.reset();
    }
    engine::Log::Guarded("Categorical MAB cohort event", [] { LogEvents(savedExperimentName); });
}

void MABController::LogAbCohortEvent(const std::string& experimentName, const std::string& variant,
                                     const std::optional<Json>& additionalData) {
    Services().LogExperimentCohort(experimentName, variant, additionalData);
}

void MABController::LogPredictionEvent(const MABIntersData* data,
                                       const std::string& experimentName) {
    const int32_t version = Version();
    // Version 0 means no identifier has been chosen yet. Returning here also keeps a mere report
    // from choosing one through GetIdentifier below.
    if (version < 1) return;
    const std::string name = Lower(experimentName);
    const std::string id = GetIdentifier();
    Json input;
    // The version sets the shape of the event: 1 names the id "idfv" and has no user_segment, 2
    // names it "user_id" and adds the segment.
    input[version >= 2 ? "user_id" : "idfv"] = id;
    input["experiment_name"] = name;

    const MABIntersDataResult* first = FirstResult(data);
    Json output;
    if (version >= 2)
        output["user_segment"] = data && data->user_segment
                                     ? *data->user_segment
                                     : std::string("null data or user_segment");
    // The fallback here is the number 0, not the text used in the global context.
    output["arm_id"] = first && !first->arm_id.is_null() ? first->arm_id : Json(0);
    output["request_id"] =
        data && data->request_id ? *data->request_id : std::string("null data or request_id");
    output["from_cache"] = first ? first->from_cache : false;
    // Created as an object so that an answer without picks is written as {} and not as null.
    Json picks = Json::object();
    if (first && first->picks)
        for (const auto& [pickName, pick] : *first->picks)
            picks[pickName] =
                Json{{"pick_id", pick.pick_id ? Json(*pick.pick_id) : Json()},
                     {"value", pick.value},
                     {"value_unit", pick.value_unit ? Json(*pick.value_unit) : Json()}};
    output["picks"] = picks;

    Services().LogPredictionResult(
        data && data->model_name ? *data->model_name : std::string("null data or model_name"),
        data && data->model_version ? *data->model_version
                                    : std::string("null data or model_version"),
        Dump(input), Dump(output), AdditionalData(experimentName));
}

void MABController::LogDebugEvent(const std::string& experimentName, const std::string&,
                                  const std::string&) {
    Services().LogDebug("prediction_request", AdditionalData(experimentName));
}

void MABController::LogErrorEvent(const std::string&, const std::string& message,
                                  const std::string&, const std::string& experimentName,
                                  const std::string&) {
    // Just the message and the experiment name reach the service; the type sent is "Error"
    // whatever the caller passes.
    Services().LogError("Error", message, AdditionalData(experimentName));
}

MABServices& MABController::Services() { return *ServicesSlot(); }

void MABController::SetServices(std::unique_ptr<MABServices> services) {
    // The id belongs to the outgoing services object, whose event goes away with it. If it were
    // kept, LogEvents would believe a listener was waiting and add none to the new object.
    CoreReadyListener().reset();
    ServicesSlot() = services ? std::move(services) : std::make_unique<LocalMABServices>();
}

LocalMABServices* MABController::LocalServices() {
    return dynamic_cast<LocalMABServices*>(ServicesSlot().get());
}

// The stored id and version are left in preferences, so the next run is the same user. A services
// object set earlier is replaced and must be set again.
void MABController::ResetRunState() {
    results.clear();
    savedExperimentName.clear();
    IsInitialized = false;
    SetNetwork("");
    SetServices(nullptr);
}

}  // namespace moxo
