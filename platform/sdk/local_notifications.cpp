/*
 * Keeps two lists of reminders, scheduled and shown, and mirrors them to a JSON file after each
 * change. Initialize must come first: it loads the file and then moves what fell due in the
 * meantime to the shown list. After that a reminder enters through Schedule and leaves the
 * scheduled list through DeliverDue, a replacement with the same id, or CancelAllScheduled. The
 * service itself sits in a registry that makes a new one whenever the engine resets, so references
 * to the old one must not be kept.
 */
#include "platform/sdk/local_notifications.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/files.h"

namespace platform::sdk {

namespace {

using Json = nlohmann::ordered_json;

// Fractions of a second are cut off, so times are stored and compared for delivery in whole
// seconds.
int64_t UnixSeconds(NotificationClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

Json ToJson(const LocalNotifications::Entry& e) {
    return Json{{"id", e.id},
                {"title", e.title},
                {"text", e.text},
                {"fireTime", e.fireTime},
                {"userData", e.userData},
                {"profile", e.profile}};
}

// nlohmann's type and key errors name what is wrong; Load reports them.
LocalNotifications::Entry FromJson(const Json& j) {
    LocalNotifications::Entry e;
    e.id = j.at("id").get<int32_t>();
    e.title = j.at("title").get<std::string>();
    e.text = j.at("text").get<std::string>();
    e.fireTime = j.at("fireTime").get<int64_t>();
    // userData and profile may be absent and then take these defaults. A missing id, title, text
    // or fireTime throws, which makes Load reject the whole file.
    e.userData = j.value("userData", std::string());
    e.profile = j.value("profile", std::string("default"));
    return e;
}

std::vector<LocalNotifications::Entry> ListFromJson(const Json& j, const char* name) {
    std::vector<LocalNotifications::Entry> out;
    // A missing list counts as empty; one of another JSON type is an error.
    if (!j.contains(name)) return out;
    const Json& list = j.at(name);
    if (!list.is_array()) throw std::runtime_error(std::string("\"") + name + "\" is no list");
    for (const Json& item : list) out.push_back(FromJson(item));
    return out;
}

// A fresh stand-in for every run of the engine, as the other outside services get.
struct Registry : engine::System {
    std::unique_ptr<Notifications> service = std::make_unique<LocalNotifications>();
    void OnReset() override { service = std::make_unique<LocalNotifications>(); }
};

Registry& Current() {
    static Registry registry;
    // The static initialiser runs once, so the registry is added to the engine on first use and
    // not at every call.
    static const bool added = (engine::Engine::AddSystem(&registry), true);
    (void)added;
    return registry;
}

}  // namespace

Notifications& NotificationsService() { return *Current().service; }
void Set(std::unique_ptr<Notifications> service) {
    // A null service is ignored, so NotificationsService can dereference the pointer without a
    // test.
    if (service) Current().service = std::move(service);
}
LocalNotifications* LocalNotificationsService() {
    // Null when Set has put in another kind of service.
    return dynamic_cast<LocalNotifications*>(Current().service.get());
}

std::string LocalNotifications::FilePath() { return Files::InDataFolder(kFileName); }

void LocalNotifications::Initialize(const NotificationSettings& settings) {
    calls.push_back("Initialize");
    settings_ = settings;
    // Set before Load, which raises the counter to the file's value but never lowers it.
    nextId_ = settings.firstId;
    initialized_ = true;
    Load();
    DeliverDue();
}

std::optional<int32_t> LocalNotifications::Schedule(const LocalNotification& n) {
    if (!initialized_) return std::nullopt;
    const int64_t at = UnixSeconds(n.fireTime);
    if (n.fireTime <= now()) {
        engine::Log::Warning("A notification for a time already past was not scheduled: " +
                             n.title);
        return std::nullopt;
    }
    // A notification without an id gets the counter's value. Unless incrementalIds is on, the
    // counter stays put, so the next one without an id replaces this one.
    const int32_t id = n.id.value_or(nextId_);
    // The counter only moves forward: at 5, an explicit id 2 leaves it at 5, while id 9 takes it
    // to 10.
    if (settings_.incrementalIds) nextId_ = std::max(nextId_, id + 1);
    // One reminder per id, as the device keeps it: scheduling again replaces it.
    std::erase_if(scheduled_, [id](const Entry& e) { return e.id == id; });
    scheduled_.push_back({id, n.title, n.text, at, n.userData, n.profile});
    calls.push_back("Schedule " + std::to_string(id) + " " + std::to_string(at));
    Save();
    return id;
}

void LocalNotifications::CancelAllScheduled() {
    calls.push_back("CancelAllScheduled");
    scheduled_.clear();
    Save();
}

void LocalNotifications::DismissAllShown() {
    calls.push_back("DismissAllShown");
    shown_.clear();
    Save();
}

void LocalNotifications::DeliverDue() {
    const int64_t t = UnixSeconds(now());
    bool moved = false;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->fireTime > t) {
            ++it;
            continue;
        }
        engine::Log::Info("Notification shown: " + it->title + ": " + it->text);
        // Copied before the erase, which destroys the entry; erase then returns the next one, so
        // the loop does not step over it.
        shown_.push_back(*it);
        it = scheduled_.erase(it);
        moved = true;
    }
    // The file is left alone when nothing was due.
    if (moved) Save();
}

void LocalNotifications::Load() {
    scheduled_.clear();
    shown_.clear();
    const std::string path = FilePath();
    if (path.empty() || !Files::Exists(path)) return;
    try {
        auto text = Files::ReadText(path);
        if (!text) throw std::runtime_error("it cannot be read");
        Json j = Json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw std::runtime_error("it is no JSON object");
        // Both lists and the counter are read into locals first. If "shown" is malformed, the good
        // "scheduled" list is dropped too and the service starts with neither.
        auto scheduled = ListFromJson(j, "scheduled");
        auto shown = ListFromJson(j, "shown");
        const int32_t next = j.value("nextId", settings_.firstId);
        scheduled_ = std::move(scheduled);
        shown_ = std::move(shown);
        // With a firstId of 1 and a stored nextId of 7, numbering goes on at 7, so ids handed out
        // in an earlier run are not reused.
        nextId_ = std::max(nextId_, next);
    } catch (const std::exception& e) {
        engine::Log::Error("The notifications file " + path + " was not read (" + e.what() +
                           "); starting with none.");
    }
}

void LocalNotifications::Save() const {
    const std::string path = FilePath();
    if (path.empty()) return;
    Json j{{"nextId", nextId_}, {"scheduled", Json::array()}, {"shown", Json::array()}};
    for (const Entry& e : scheduled_) j["scheduled"].push_back(ToJson(e));
    for (const Entry& e : shown_) j["shown"].push_back(ToJson(e));
    // A failed write is only logged; the lists in memory stay as they are and the next change
    // tries again.
    if (!Files::WriteAtomic(path, j.dump(2) + "\n"))
        engine::Log::Error("The notifications file " + path + " could not be written.");
}

}  // namespace platform::sdk
