// The bandit experiment client against a loopback HTTPS service written here: the request's
// exact layout and inner JSON for each kind of install, the service opening the RSA-sealed key
// and the Fernet token, the answer stored and reported, and every failure ending with its
// error line and event while the game goes on. Ids and keys never reach the log.
#include "services/bandit/mab_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/fernet.h"
#include "platform/http.h"
#include "platform/rsa_test_key.h"
#include "platform/tls_server.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"

namespace {

using brisvel::SecurePrefs;
using moxo::LocalMABServices;
using moxo::MABController;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr const char* kName = MABController::INTERSTITIAL_EXPERIMENT_NAME;
constexpr const char* kAdid = "adid-0001";
constexpr const char* kDeviceId = "device-0002";
// The answer the default reply seals. Later tests compare stored fields and whole reports with its
// values, so a change here has to be carried into them.
constexpr const char* kAnswer =
    R"({"ts":"2024-05-01T10:00:00Z","model_name":"cmab","model_version":"7","result":[{"arm_id":3,)"
    R"("arm_weight":0.25,"variant":"B","from_cache":false,"picks":{"interstitial.cooldown":)"
    R"({"pick_id":"p1","value":2,"value_unit":"m"},"interstitial.level":{"pick_id":"p2","value":5,)"
    R"("value_unit":"level"}}}],"experiment_name":"x","user_segment":"seg-a","request_id":"req-1",)"
    R"("status":"ok","error":""})";

// Replaces any earlier value. The environment belongs to the whole process, so TearDown unsets the
// client's settings before the next test.
void SetEnv(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

// What the service saw of one request, after it opened it.
struct Seen {
    // Filled in as Serve gets further: a request that cannot be opened leaves the later fields
    // empty.
    std::string contentType, body, keyText, token, inner;
    std::string failure;  // what the service could not open
};

// The client's routine advances with the frames the test steps, while the service answers over
// real HTTPS on a thread of its own. What the service saw is kept in seen under the mutex, what it
// answers is scripted through reply, and the client's reports are recorded by the local services.
class BanditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The display is opened once and shared, so this does nothing if an earlier suite has
        // already opened it.
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 540, .height = 960}));
        }
    }

    void SetUp() override {
        // The handler runs on the server's thread and reads the fixture's members, hence the mutex
        // around seen.
        server.server().Post(
            MABController::kPath,
            [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
        server.Start();
        SetEnv("VEVED_MAB_HOST", server.Host());
        // This is the fixture's own FreshRun, which wraps the harness's and sets up the client's
        // surroundings.
        FreshRun();
    }
    void TearDown() override {
        server.Stop();  // joins a handler still running before the members it reads go
        // Whatever happened, no id and no key reached the log.
        for (const auto& line : engine::Log::Lines())
            for (const std::string& secret :
                 {std::string(kAdid), std::string(kDeviceId), std::string("stored-9"),
                  std::string(MABController::kDefaultKey)})
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        for (const char* var : {"VEVED_MAB_HOST", "VEVED_MAB_FERNET_KEY", "VEVED_MAB_PUBLIC_KEY",
                                "VEVED_MAB_TIMEOUT_SECONDS"})
            ::unsetenv(var);
        engine::Engine::Reset();
    }

    // A new run: empty store, no answers, the client in a scene of its own, the stand-in ready.
    void FreshRun() {
        harness::FreshRun();
        // Starts the log empty, so the checks for no error line, or for an exact list of them, see
        // this run only.
        engine::Log::Clear();
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.clear();
        }
        engine::SceneManager::Register("BanditTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("BanditTest");
        local = MABController::LocalServices();
        local->attributionDeviceId = kAdid;
        local->deviceUniqueIdentifier = kDeviceId;
        // Cohorts go out straight away by default; one test turns this off to see them held back.
        local->coreReady = true;
        // A blank expName counts as not set: requests made with it carry no force field.
        brisvel::RemoteVars::Add("expName", " ");
        MABController::SetNetwork("organic-net");
    }
    // Settles whether this run is the install's first play session, then makes the client.
    MABController* Client(bool firstSession = true) {
        // A first session time already in the store makes this a later run. It has to be written
        // before InitializeSession, which settles the question.
        if (!firstSession) SecurePrefs::SetLong(moxo::TrackerClock::PrefsFirstSessionTime, 1);
        moxo::TrackerClock::InitializeSession();
        auto* object = engine::GameObject::Create("MABController");
        return object->AddComponent<MABController>();
    }
    // Sends the request and steps frames until its routine ends; false past the limit.
    bool Send(MABController* client, const std::string& name = kName, double limit = 15) {
        // The limit is in real time because the reply comes over a real connection, and the short
        // sleep leaves the other threads room to work. True means only that the routine ended; a
        // failed request returns true as well.
        auto id = client->SendRequest(name);
        const auto end = Clock::now() + std::chrono::duration<double>(limit);
        while (engine::Routines::IsRunning(id)) {
            if (Clock::now() > end) return false;
            engine::Engine::StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The service: opens the request as the real one would, then answers as scripted.
    void Serve(const httplib::Request& req, httplib::Response& res) {
        Seen s;
        s.contentType = req.get_header_value("Content-Type");
        s.body = req.body;
        // Parsing with exceptions off yields a discarded value for bad JSON, so the error surfaces
        // at the first at() inside the try, where it is recorded.
        Json body = Json::parse(req.body, nullptr, false);
        try {
            auto sealedKey =
                platform::Base64::Decode(body.at("inputs").at("key").get<std::string>());
            // The key has to be opened first, since its text is what opens the token after it.
            auto keyText = sealedKey ? rsa_test::Decrypt(*sealedKey) : std::nullopt;
            if (!keyText) throw std::runtime_error("the key does not open");
            s.keyText = *keyText;
            auto tokenBytes =
                platform::Base64::Decode(body.at("inputs").at("data").at(0).get<std::string>());
            if (!tokenBytes) throw std::runtime_error("the data is not Base64");
            s.token.assign(tokenBytes->begin(), tokenBytes->end());
            auto opened =
                platform::Fernet::Open(*platform::FernetKey::FromText(s.keyText), s.token);
            if (!opened) throw std::runtime_error(opened.error);
            s.inner = *opened.plain;
        } catch (const std::exception& e) {
            // A request that cannot be opened is noted, not thrown, and still gets its reply; the
            // test finds the reason in failure.
            s.failure = e.what();
        }
        {
            // The lock is released before reply runs, because a scripted reply may stall for
            // seconds and Last must not wait for it.
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(s);
        }
        reply(s, res);
    }
    // Returns a copy made under the lock, or an empty record if nothing has arrived.
    Seen Last() {
        std::lock_guard<std::mutex> lock(mutex);
        return seen.empty() ? Seen{} : seen.back();
    }

    // A reply body holding the answer sealed under the key.
    static std::string Reply(const std::string& answer,
                             const std::string& key = MABController::kDefaultKey) {
        // The answer goes through the client's steps in reverse: sealed into a token, encoded in
        // Base64 once more, then put in the "response" field. Passing another key gives a
        // well-formed token that the client cannot open.
        const std::string token =
            platform::Fernet::Seal(*platform::FernetKey::FromText(key), answer);
        return Json{{"response", platform::Base64::Encode(token)}}.dump();
    }

    std::vector<std::string> ErrorEvents() const {
        std::vector<std::string> out;
        // The second text of an Error call is its message.
        for (const auto* c : local->CallsNamed("Error")) out.push_back(c->texts.at(1));
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : local->calls) out.push_back(c.name);
        return out;
    }

    // The trust entry and the server are built from the certificate, so it is declared first and
    // destroyed after them.
    tls_test::Certificate cert;
    tls_test::TrustCertificate trust{cert};
    tls_test::HttpsServer server{cert};
    std::mutex mutex;
    std::vector<Seen> seen;
    std::function<void(const Seen&, httplib::Response&)> reply = [](const Seen&,
                                                                    httplib::Response& res) {
        res.set_content(Reply(kAnswer), "application/json");
    };
    LocalMABServices* local = nullptr;
    // Stands in for the HTTPS server in the failure cases that break below TLS, and is empty
    // otherwise.
    std::unique_ptr<tls_test::RawServer> raw;
};

// Written out by hand instead of through the JSON library, so that the field order and exact text
// are checked. The second generation adds the app version and the network; force applies to it
// alone.
std::string Inner(const std::string& userId, bool v2, bool force) {
    std::string json = std::string("{\"user_id\":\"") + userId +
                       "\",\"app_id\":\"com.veved.game\",\"platform\":\"android\","
                       "\"endpoint_name\":\"categorical_mab\",\"experiment_name\":\"" +
                       kName + "\",\"ignore_cache\":false";
    if (v2) json += ",\"app_version\":\"1.0\",\"user_attributes\":{\"network\":\"organic-net\"}";
    // The field says "control" even though the tests set expName to "arm_b", so the setting's
    // value is not what gets sent.
    if (v2 && force) json += ",\"force\":\"control\"";
    return json + "}";
}

// With no stored id, a first session takes the attribution id and version 2, and an older install
// takes the device id and version 1. A stored id wins over both; if no version is stored with it,
// the install counts as version 1 even in a first session. expName changes nothing for version 1.
TEST_F(BanditTest, TheRequestCarriesTheInnerJsonOfEachKindOfInstallExactly) {
    struct Case {
        const char* what;
        bool firstSession;
        bool force;
        std::optional<std::string> storedId;
        std::optional<int32_t> storedVersion;
        std::string inner;
        int32_t version;  // after the request
    };
    const std::vector<Case> cases = {
        {"a new install", true, false, {}, {}, Inner(kAdid, true, false), 2},
        {"a new install with expName set", true, true, {}, {}, Inner(kAdid, true, true), 2},
        {"an existing install", false, false, {}, {}, Inner(kDeviceId, false, false), 1},
        {"an existing install with expName set",
         false,
         true,
         {},
         {},
         Inner(kDeviceId, false, false),
         1},
        {"a new install's later run", false, true, "stored-9", 2, Inner("stored-9", true, true), 2},
        {"an id stored before generations",
         true,
         false,
         "stored-9",
         {},
         Inner("stored-9", false, false),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshRun();
        // Comes after FreshRun, which has just added the blank default.
        if (c.force) brisvel::RemoteVars::ForceSet("expName", "arm_b");
        if (c.storedId) SecurePrefs::SetString(MABController::MABDeviceIDPrefsKey, *c.storedId);
        if (c.storedVersion)
            SecurePrefs::SetInt(MABController::MABVersionPrefsKey, *c.storedVersion);
        auto* client = Client(c.firstSession);
        // The token carries whole seconds, so the times on either side of the request bound its
        // stamp.
        const uint64_t before = platform::Fernet::Now();
        ASSERT_TRUE(Send(client));
        const uint64_t after = platform::Fernet::Now();

        Seen s = Last();
        EXPECT_EQ(s.failure, "");
        EXPECT_EQ(s.contentType, "application/json");
        // {"inputs":{"data":[D],"key":K}}, D and K in standard Base64 with their padding.
        static const std::regex layout(
            R"(\{"inputs":\{"data":\["[A-Za-z0-9+/]+={0,2}"\],"key":"[A-Za-z0-9+/]{342}=="\}\})");
        // The key part is 342 characters and two padding signs, 344 in all, which decode to 256
        // bytes: one block of a 2048-bit RSA key.
        EXPECT_TRUE(std::regex_match(s.body, layout)) << s.body;
        EXPECT_EQ(s.keyText, MABController::kDefaultKey) << "the key's text itself is sealed";
        EXPECT_EQ(s.inner, c.inner);
        // The token: URL-safe Base64, stamped now.
        auto raw = platform::Base64Url::Decode(s.token);
        // This raw is the decoded token and hides the fixture's server of the same name. A Fernet
        // token starts with a version byte, followed by eight bytes of time, most significant
        // first, so more than nine bytes are needed before reading them.
        ASSERT_TRUE(raw && raw->size() > 9);
        uint64_t stamp = 0;
        for (int i = 1; i <= 8; ++i) stamp = (stamp << 8) | (*raw)[size_t(i)];
        EXPECT_GE(stamp, before);
        EXPECT_LE(stamp, after);

        // The id used is also stored, so a later run sends the same one; an id that was already
        // stored is left as it was.
        EXPECT_EQ(SecurePrefs::GetString(MABController::MABDeviceIDPrefsKey),
                  c.storedId.value_or(c.firstSession ? kAdid : kDeviceId));
        EXPECT_EQ(MABController::Version(), c.version);
        EXPECT_TRUE(MABController::IsInitialized);
        // An empty fragment is part of any text, so this asks that there be no error line at all.
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, ""));
    }
}

TEST_F(BanditTest, TwoRequestsDifferOnlyInTheirTokensIvAndTime) {
    auto* client = Client();
    // The two requests use different names because a second answer for a stored name counts as a
    // processing failure.
    ASSERT_TRUE(Send(client, "first"));
    ASSERT_TRUE(Send(client, "second"));
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    auto a = *platform::Base64Url::Decode(seen[0].token);
    auto b = *platform::Base64Url::Decode(seen[1].token);
    // Bytes 9 to 24 of the token are its 16-byte IV, which follows the version byte and the time.
    EXPECT_NE(std::vector<uint8_t>(a.begin() + 9, a.begin() + 25),
              std::vector<uint8_t>(b.begin() + 9, b.begin() + 25));
    // Compares the bodies from the key field onwards. The same key text is sealed both times, so
    // only random padding can make these differ.
    EXPECT_NE(seen[0].body.substr(seen[0].body.find("\"key\"")),
              seen[1].body.substr(seen[1].body.find("\"key\"")))
        << "the key's RSA padding is fresh too";
}

TEST_F(BanditTest, TheAnswerIsStoredAndReportedInOrder) {
    auto* client = Client();
    // The mixed case tells the two uses of the name apart: results are kept under the name as
    // sent, while the reports below carry it in lower case.
    ASSERT_TRUE(Send(client, "Plo_Mixed_Case"));
    ASSERT_TRUE(MABController::IsInitialized);
    auto record = MABController::GetResults("Plo_Mixed_Case");
    ASSERT_TRUE(record);
    EXPECT_FALSE(MABController::GetResults("plo_mixed_case")) << "names are kept as sent";
    EXPECT_EQ(record->status, "ok");
    EXPECT_EQ(record->ts, "2024-05-01T10:00:00Z");
    ASSERT_TRUE(record->result && record->result->size() == 1);
    const auto& first = record->result->front();
    EXPECT_EQ(first.arm_id, Json(3));
    EXPECT_FLOAT_EQ(first.arm_weight, 0.25f);
    ASSERT_TRUE(first.picks && first.picks->size() == 2);
    // Picks can be read by position and keep the order they have in the answer, which the reports
    // rely on too.
    EXPECT_EQ(first.picks->at(0).first, "interstitial.cooldown");
    EXPECT_EQ(first.picks->at(0).second.value, 2);
    EXPECT_EQ(first.picks->at(0).second.value_unit, "m");
    EXPECT_EQ(first.picks->at(1).first, "interstitial.level");

    // The global data is set before the events that follow it, and the debug event closes the
    // list.
    EXPECT_EQ(Names(), (std::vector<std::string>{"SetGlobalAdditionalData", "ExperimentCohort",
                                                 "PredictionResult", "Debug"}));
    const Json extra = {{"experiment_name", "plo_mixed_case"},
                        {"endpoint_name", "categorical_mab"}};
    // Comparing the dumped text checks the order of the fields as well as their values.
    EXPECT_EQ(local->calls[0].data.dump(),
              R"({"plo_mixed_case":{"model_name":"cmab","variant":"B","arm_id":3,)"
              R"("request_id":"req-1","user_segment":"seg-a"}})");
    EXPECT_EQ(local->calls[1].texts, (std::vector<std::string>{"plo_mixed_case", "B"}));
    EXPECT_EQ(local->calls[2].texts,
              (std::vector<std::string>{
                  "cmab", "7", R"({"user_id":"adid-0001","experiment_name":"plo_mixed_case"})",
                  R"({"user_segment":"seg-a","arm_id":3,"request_id":"req-1","from_cache":false,)"
                  R"("picks":{"interstitial.cooldown":{"pick_id":"p1","value":2,"value_unit":"m"},)"
                  R"("interstitial.level":{"pick_id":"p2","value":5,"value_unit":"level"}}})"}));
    // The prediction and the debug event carry the same extra data.
    EXPECT_EQ(local->calls[2].data, extra);
    EXPECT_EQ(local->calls[3].texts, (std::vector<std::string>{"prediction_request"}));
    EXPECT_EQ(local->calls[3].data, extra);
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, ""));
}

TEST_F(BanditTest, AnExistingInstallsPredictionNamesItsIdIdfvAndHasNoSegment) {
    reply = [](const Seen&, httplib::Response& res) {
        // Leaves out nearly every field, and the variant is null, so the reports below show what
        // takes the place of each missing value.
        res.set_content(Reply(R"({"result":[{"variant":null}],"status":"ok"})"),
                        "application/json");
    };
    auto* client = Client(false);
    ASSERT_TRUE(Send(client));
    auto predictions = local->CallsNamed("PredictionResult");
    ASSERT_EQ(predictions.size(), 1u);
    // The id is named "idfv" here, where a new install's prediction says "user_id". The missing
    // arm id is reported as the number 0, but in the global data below the same gap is filled with
    // words.
    EXPECT_EQ(
        predictions[0]->texts,
        (std::vector<std::string>{
            "null data or model_name", "null data or model_version",
            std::string(R"({"idfv":"device-0002","experiment_name":")") + kName + "\"}",
            R"({"arm_id":0,"request_id":"null data or request_id","from_cache":false,"picks":{}})"}));
    EXPECT_EQ(
        local->calls[0].data.dump(),
        std::string("{\"") + kName +
            R"(":{"model_name":"null data or model_name","variant":"null data, result, or variant",)"
            R"("arm_id":"null data, result or arm_id","request_id":"null data or request_id"}})");
}

TEST_F(BanditTest, AResponseWrappedInStrayDoubleQuotesOpensTheSame) {
    reply = [](const Seen&, httplib::Response& res) {
        Json envelope = Json::parse(Reply(kAnswer));
        std::string text = envelope["response"];
        // Adds two quotes in front, one after the tenth character and one at the end. A double
        // quote is not a Base64 character, so the client can drop them all without losing data.
        envelope["response"] = "\"\"" + text.substr(0, 10) + "\"" + text.substr(10) + "\"";
        res.set_content(envelope.dump(), "application/json");
    };
    auto* client = Client();
    ASSERT_TRUE(Send(client));
    auto record = MABController::GetResults(kName);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->request_id, "req-1");
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, ""));
}

// The name waits in savedExperimentName until the core reports ready. The second BecomeReady shows
// that the waiting cohort is used up by the first.
TEST_F(BanditTest, ACohortDueBeforeTheCoreIsReadyIsSentOnceWhenItIs) {
    local->coreReady = false;
    auto* client = Client();
    ASSERT_TRUE(Send(client));
    EXPECT_TRUE(local->CallsNamed("ExperimentCohort").empty());
    EXPECT_EQ(MABController::savedExperimentName, kName);
    local->BecomeReady();
    local->BecomeReady();
    auto cohorts = local->CallsNamed("ExperimentCohort");
    ASSERT_EQ(cohorts.size(), 1u);
    EXPECT_EQ(cohorts[0]->texts, (std::vector<std::string>{kName, "B"}));
}

TEST_F(BanditTest, EveryFailureHasItsErrorLineAndEventAndTheGameGoesOn) {
    using Res = httplib::Response;
    // The last three columns separate the stages. A request that fails leaves the client
    // uninitialized. Once a reply arrives it is initialized, even if the reply is useless: bad
    // JSON or a wrong type stores nothing, a response that cannot be opened stores the name
    // without a record, and an answer with an error or an empty list keeps its record.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void(const Seen&, Res&)> reply;
        std::vector<std::string> errors;  // the error lines' beginnings, in order
        std::string event;                // the error event's message (its beginning)
        bool initialized;
        bool entry;      // results has the name
        bool hasRecord;  // ... with a record
    };
    // Seals the text as a proper reply, so the failure lies in the answer itself. It is captured
    // by value because the reply runs later, on the server's thread.
    auto answer = [](std::string a) {
        return [a](const Seen&, Res& res) { res.set_content(Reply(a), "application/json"); };
    };
    // Sends the text as it is, for failures in the outer envelope.
    auto body = [](std::string b) {
        return [b](const Seen&, Res& res) { res.set_content(b, "application/json"); };
    };
    const std::string failed = "Categorical MAB request failed: ";
    const std::string undecryptable = "Error decrypting Categorical MAB model data: ";
    const std::string exception = "Caught process data exception: ";
    const std::vector<Case> cases = {
        {"a failed status",
         {},
         [](const Seen&, Res& res) { res.status = 503; },
         {failed + "HTTP status 503"},
         "HTTP status 503",
         false,
         false,
         false},
        {"a stalled service",
         [] { SetEnv("VEVED_MAB_TIMEOUT_SECONDS", "0.5"); },
         [this](const Seen&, Res& res) {
             // Far longer than the half second timeout set for this case and the five seconds
             // allowed below, so only the client's own timeout can end the request in time.
             server.StallFor(std::chrono::seconds(20));
             res.set_content(Reply(kAnswer), "application/json");
         },
         {failed + "Operation timed out"},
         "Operation timed out",
         false,
         false,
         false},
        {"a service that closes at once",
         [this] { raw = std::make_unique<tls_test::RawServer>(""); },
         {},
         {failed},
         "",
         false,
         false,
         false},
        {"a service that answers garbage below TLS",
         [this] { raw = std::make_unique<tls_test::RawServer>(std::string(300, '\x17')); },
         {},
         {failed},
         "",
         false,
         false,
         false},
        {"an unreadable reply",
         {},
         body("<html>busy</html>"),
         {exception + "the reply is not JSON"},
         "deserialization_exception",
         true,
         false,
         false},
        {"a reply of the wrong shape",
         {},
         body("[1,2]"),
         {exception + "the reply is not a JSON object"},
         "deserialization_exception",
         true,
         false,
         false},
        {"a reply without a response",
         {},
         body("{}"),
         {undecryptable + "the reply has no response text", "Error decrypting the data"},
         "deserialization_error",
         true,
         true,
         false},
        {"a response that is not Base64",
         {},
         body(R"({"response":"%%%"})"),
         {undecryptable + "the response is not Base64", "Error decrypting the data"},
         "deserialization_error",
         true,
         true,
         false},
        {"a token under another key",
         {},
         [](const Seen&, Res& res) {
             // A freshly generated key gives a valid token whose signature does not match under
             // the client's key.
             res.set_content(Reply(kAnswer, platform::FernetKey::Generate().ToText()),
                             "application/json");
         },
         {undecryptable + "the token's HMAC does not match", "Error decrypting the data"},
         "deserialization_error",
         true,
         true,
         false},
        {"an answer that is not JSON",
         {},
         answer("not json"),
         {exception + "the answer is not JSON"},
         "deserialization_exception",
         true,
         false,
         false},
        {"an answer of the wrong type",
         {},
         answer(R"({"result":[{"picks":{"a":{"value":"five"}}}]})"),
         {exception + "result[0].picks.a.value is not a 32-bit whole number"},
         "deserialization_exception",
         true,
         false,
         false},
        {"an answer with an error",
         {},
         answer(R"({"result":[{"variant":"A"}],"error":"quota"})"),
         {"Response error: quota"},
         "quota",
         true,
         true,
         true},
        {"an answer with an empty result list",
         {},
         answer(R"({"result":[],"status":"ok"})"),
         {exception + "the answer's result list is empty"},
         "deserialization_exception",
         true,
         true,
         true},
        {"a null answer",
         {},
         answer("null"),
         {"Error decrypting the data"},
         "deserialization_error",
         true,
         true,
         false},
        {"a Fernet key setting that is no key",
         [] { SetEnv("VEVED_MAB_FERNET_KEY", "short-secret"); },
         {},
         {failed + "the setting mab_fernet_key (from the environment variable "
                   "VEVED_MAB_FERNET_KEY) is unusable: a Fernet key is 44 characters"},
         "the setting mab_fernet_key",
         false,
         false,
         false},
        {"a public key setting that is no key",
         [] { SetEnv("VEVED_MAB_PUBLIC_KEY", "<RSAKeyValue/>"); },
         {},
         {failed + "the setting mab_public_key (from the environment variable "
                   "VEVED_MAB_PUBLIC_KEY) is unusable: the key is not one <RSAKeyValue> element"},
         "the setting mab_public_key",
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no stored answer, since a second answer for the same name would
        // fail for that reason instead.
        FreshRun();
        raw.reset();
        server.Hold();
        // Cases without a reply of their own break before an answer matters, so they get the good
        // one.
        reply = c.reply ? c.reply : answer(kAnswer);
        if (c.arrange) c.arrange();
        // Follows arrange, which is what creates the raw server, and comes before the client sends
        // anything.
        if (raw) SetEnv("VEVED_MAB_HOST", raw->Host());
        auto* client = Client();
        const auto start = Clock::now();
        ASSERT_TRUE(Send(client)) << "the request routine hangs";
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 5.0);

        std::vector<std::string> errors;
        // The number of error lines is checked as well as their text, so an extra error fails the
        // case.
        for (const auto& line : engine::Log::Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors[0]);
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
        auto events = ErrorEvents();
        ASSERT_EQ(events.size(), 1u);
        // rfind from position 0 tests for a prefix. An empty expected event accepts any message,
        // for the connection failures whose wording the table leaves open.
        EXPECT_EQ(events[0].rfind(c.event, 0), 0u) << events[0];
        if (!c.initialized) {
            // The error event's message is the request's error text.
            EXPECT_EQ(failed + events[0], errors[0]);
        }
        EXPECT_EQ(MABController::IsInitialized, c.initialized);
        EXPECT_EQ(MABController::results.count(kName), c.entry ? 1u : 0u);
        EXPECT_EQ(MABController::GetResults(kName).has_value(), c.hasRecord);
        // The unusable setting is named in the error line, but its value must not be.
        EXPECT_FALSE(engine::Log::Contains("short-secret"));

        // The game goes on: frames still step and no request is left running.
        engine::Engine::StepFrames(3);
        // The routine has ended, and the transfer beneath it must have ended too, also after a
        // timeout.
        EXPECT_EQ(platform::Http::Running(), 0u);
        server.Release();
        // A raw server may have taken over the address, and the settings of this case must not
        // reach the next.
        SetEnv("VEVED_MAB_HOST", server.Host());
        for (const char* var :
             {"VEVED_MAB_FERNET_KEY", "VEVED_MAB_PUBLIC_KEY", "VEVED_MAB_TIMEOUT_SECONDS"})
            ::unsetenv(var);
    }
    raw.reset();
}

TEST_F(BanditTest, AnAnswerForANameAlreadyStoredIsAProcessingFailure) {
    // Calls the processing step directly, with no request and no client object, because only the
    // stored name matters here.
    MABController::ProcessData(kName, Reply(kAnswer));
    // The log and the calls are emptied so that the checks below see the second answer only.
    engine::Log::Clear();
    local->calls.clear();
    MABController::ProcessData(kName, Reply(R"({"status":"later"})"));
    EXPECT_TRUE(engine::Log::Contains(
        engine::LogLevel::Error, std::string("Caught process data exception: the experiment ") +
                                     kName + " already has an answer"));
    EXPECT_EQ(ErrorEvents(), (std::vector<std::string>{"deserialization_exception"}));
    EXPECT_EQ(MABController::GetResults(kName)->status, "ok") << "the first answer stays";
}

TEST_F(BanditTest, VerboseLinesShowAPlaceholderForIds) {
    // Needed only while the controller is created and activated, so it is unset right after.
    SetEnv("VEVED_VERBOSE_LOG", "1");
    auto* services = moxo::MoxoController::Create();
    services->gameObject()->SetActive(true);
    ::unsetenv("VEVED_VERBOSE_LOG");
    ASSERT_TRUE(services->verboseLog);
    // The first call settles the id for a first session and stores it; the second finds it stored
    // and takes the other path through the log lines. TearDown also checks that the id itself was
    // never written.
    EXPECT_EQ(MABController::GetIdentifier(), kAdid);
    EXPECT_EQ(MABController::GetIdentifier(), kAdid);
    EXPECT_TRUE(engine::Log::Contains(
        "[MAB] First play session, use the attribution device ID: (withheld)"));
    EXPECT_TRUE(engine::Log::Contains("[MAB] User is a new user, use MAB v2"));
    EXPECT_TRUE(engine::Log::Contains("[MAB] User has a stored ID: (withheld)"));
    // One line for each of the two calls.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "[MAB] MAB v2 is active!"), 2u);
}

}  // namespace
