/*
 * Turns a level text into live items under the container's game object and back again, and carries
 * the level from its start to its end. Deserialize splits the text and puts each triple through
 * Spawn, which throws on a bad item; Deserialize and SpawnItem catch, log and carry on. An item
 * that is kept reaches OnItemSpawned, which records metadata and sleepers before the mode hears of
 * it. StartSimulation sets the sleepers going and the clock running, and Update then polls the
 * mode until it answers Failed or Completed. Initialize has to come before Deserialize if the mode
 * is to hear of the items.
 */
#include "simulation/level_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "simulation/items/pipe.h"
#include "simulation/level_text.h"

namespace veved {

void LevelController::Initialize(std::unique_ptr<flows::BaseFlow> flow) {
    flow_ = std::move(flow);
    if (flow_) flow_->OnInitialized();
}

items::Item* LevelController::Spawn(const std::string& kind, const std::string& transform,
                                    const std::string& data) {
    const std::string path = "Items/" + kind;
    // An empty kind would ask for the bare path "Items/", so it is refused before the lookup.
    if (kind.empty() || !engine::Templates::Exists(path))
        throw LevelFormatError("no template \"" + level_text::Shown(path) + "\"");
    engine::GameObject* go = engine::Templates::Instantiate(path, gameObject());
    if (!go) throw LevelFormatError("no template \"" + level_text::Shown(path) + "\"");
    // From here on the object is in the level, so a failure must remove it before the exception
    // goes on to the caller.
    try {
        // OnItemSpawned recognises the Metadata item by this name.
        go->name = kind;
        auto* item = go->GetComponent<items::Item>();
        if (!item) throw LevelFormatError("template \"" + path + "\" has no item");
        item->DeserializeTransform(transform);
        item->Deserialize(data);
        return item;
    } catch (...) {
        Discard(go);
        throw;
    }
}

void LevelController::Discard(engine::GameObject* go) {
    // Nothing of a left-out item stays in the level: switched off now (its body leaves the
    // world at once), gone at the end of the frame.
    go->SetActive(false);
    engine::GameObject::Destroy(go);
}

// Items added this way are not held to the item, shape and pipe bounds, whose counts are local to
// Deserialize.
items::Item* LevelController::SpawnItem(const std::string& kind, const std::string& transform,
                                        const std::string& data) {
    items::Item* item = nullptr;
    try {
        item = Spawn(kind, transform, data);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Item {} skipped: {}", level_text::Shown(kind), e.what()));
        return nullptr;
    }
    OnItemSpawned(item);
    return item;
}

namespace {
// Items left out for one of the level's bounds: how many, and the first of them.
struct Over {
    size_t count = 0;
    // Points into the triples being built, so an Over must not outlive that vector.
    const level_text::Triple* first = nullptr;
    void Note(const level_text::Triple& t) {
        if (count++ == 0) first = &t;
    }
    // Needs a count above 0, since first is null until Note has been called.
    std::string From() const {
        return fmt::format("from item {}, {}, field {}", first->index,
                           level_text::Shown(first->kind), first->firstField);
    }
};

std::string Count(size_t n, const char* what) {
    return fmt::format("{} {}{}", n, what, n == 1 ? "" : "s");
}

// Sums fixtures rather than colliders, as one collider can hold several: two colliders with 1 and
// 3 fixtures give 4.
size_t ShapeCount(engine::GameObject* go) {
    size_t n = 0;
    for (auto* c : go->GetComponentsInChildren<engine::Collider>(true)) n += c->fixtures().size();
    return n;
}
}  // namespace

void LevelController::Deserialize(const std::string& data, const std::string& levelName) {
    using namespace level_text;
    const std::string name = Shown(levelName, 200);
    // Bounded before anything is read, so no text can take the building's time or memory.
    if (data.size() > kMaxTextBytes) {
        engine::Log::Error(fmt::format(
            "Level \"{}\" not built: its text is {} bytes, more than the {} a level may hold.",
            name, data.size(), kMaxTextBytes));
        // The mode is told that building is over on this path too, though no item was spawned.
        if (flow_) flow_->OnDeserialized();
        return;
    }
    const auto triples = Split(data);
    // With 253 items and a bound of 250, the message names items 251 to 253 and the loop below
    // stops after 250.
    if (triples.size() > kMaxItems)
        engine::Log::Error(fmt::format(
            "Level \"{}\": {} items, more than the {} a level may hold; items {} to {} skipped.",
            name, triples.size(), kMaxItems, kMaxItems + 1, triples.size()));
    size_t shapes = 0, pipes = 0;
    Over tooManyShapes, tooManyPipes;
    for (size_t i = 0; i < std::min(triples.size(), kMaxItems); ++i) {
        const auto& t = triples[i];
        items::Item* item = nullptr;
        try {
            item = Spawn(t.kind, t.transform, t.data);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Level \"{}\": item {} ({}, field {}) skipped: {}", name,
                                           t.index, Shown(t.kind), t.firstField, e.what()));
            // Spawn has already discarded its object, and a failed item adds nothing to the shape
            // and pipe counts.
            continue;
        }
        // The shapes it made from its template, before any scale: what it costs the physics.
        const size_t itemShapes = ShapeCount(item->gameObject());
        const bool pipe = dynamic_cast<items::Pipe*>(item) != nullptr;
        // An item that does not fit leaves the total as it was, so a smaller one after it may
        // still fit: at 195 of 200 shapes an item of 8 is left out, and a later one of 5 is kept.
        if (shapes + itemShapes > kMaxShapes) {
            tooManyShapes.Note(t);
            Discard(item->gameObject());
            continue;
        }
        // Reached only by items within the shape bound, so a pipe that breaks both bounds is
        // reported under shapes alone.
        if (pipe && pipes == kMaxPipes) {
            tooManyPipes.Note(t);
            Discard(item->gameObject());
            continue;
        }
        shapes += itemShapes;
        pipes += pipe ? 1 : 0;
        // Called only after both bounds have passed, so the mode is never told of an item that is
        // then discarded.
        OnItemSpawned(item);
    }
    if (tooManyShapes.count)
        engine::Log::Error(fmt::format(
            "Level \"{}\": {} skipped ({}): the level may hold at most {} shapes.", name,
            Count(tooManyShapes.count, "item"), tooManyShapes.From(), kMaxShapes));
    if (tooManyPipes.count)
        engine::Log::Error(
            fmt::format("Level \"{}\": {} skipped ({}): the level may hold at most {} pipes.", name,
                        Count(tooManyPipes.count, "pipe"), tooManyPipes.From(), kMaxPipes));
    if (flow_) flow_->OnDeserialized();
}

void LevelController::OnItemSpawned(items::Item* item) {
    engine::GameObject* go = item->gameObject();
    // If several items carry this name, the last one spawned is the one kept.
    if (go->name == "Metadata") metadata_ = dynamic_cast<items::Metadata*>(item);
    if (auto* sleep = go->GetComponent<items::SleepStart>()) sleepStart_.emplace_back(sleep);
    if (flow_) flow_->OnItemSpawned(item);
}

// Joins three fields for each enabled item: two items give six fields with five separators, which
// Split reads back as two triples.
std::string LevelController::Serialize() const {
    std::string out;
    size_t index = 0;
    for (auto* item : gameObject()->GetComponentsInChildren<items::Item>()) {
        if (!item->isActiveAndEnabled()) continue;
        std::string fields[3] = {item->KindName(), item->SerializeTransform(), item->Serialize()};
        // Counted after the skip above, so an error gives the item's place in the text and not
        // among the children.
        ++index;
        for (const auto& f : fields)
            if (f.find(level_text::kSeparator) != std::string::npos)
                throw LevelFormatError(fmt::format(
                    "item {} ({}) holds \"|\", which a level text cannot carry", index, fields[0]));
        if (!out.empty()) out += level_text::kSeparator;
        out += fields[0] + level_text::kSeparator + fields[1] + level_text::kSeparator + fields[2];
    }
    return out;
}

void LevelController::Ready() {
    if (flow_) flow_->OnReady();
}

void LevelController::StartSimulation() {
    if (isSimulated_) return;
    // A handle that no longer leads to its sleeper gives null and is passed over.
    for (auto& s : sleepStart_)
        if (auto* sleep = s.Get()) sleep->Simulate();
    // Set with the start time before anyone is told, so the mode and the listener already see a
    // running level.
    isSimulated_ = true;
    simulationStartTime_ = float(engine::Time::time());
    if (flow_) flow_->OnSimulationStarted();
    if (onLevelStarted) onLevelStarted();
}

// Moves the clock's zero to now. Before the start this has no effect, as SimulationTime gives 0
// until then and StartSimulation sets the time again.
void LevelController::ResetSimulationTimer() { simulationStartTime_ = float(engine::Time::time()); }

float LevelController::SimulationTime() const {
    return isSimulated_ ? float(engine::Time::time()) - simulationStartTime_ : 0.0f;
}

std::string LevelController::ThumbnailPrefix() const {
    return flow_ ? flow_->GetThumbnailPrefix() : "";
}

void LevelController::Update() {
    if (!isSimulated_ || isFinished_ || !flow_) return;
    switch (flow_->OnUpdate()) {
        case flows::BaseFlow::State::Failed:
            // Listeners run while IsFinished() is still false; the flag set after them keeps
            // Update from asking the mode again.
            onFailed.Raise();
            isFinished_ = true;
            break;
        case flows::BaseFlow::State::Completed:
            onCompleted.Raise();
            isFinished_ = true;
            break;
        case flows::BaseFlow::State::Progress:
            break;
    }
}

void LevelController::OnDestroy() {
    SceneSingleton::OnDestroy();
    // The controller still owns the mode at this point, so the mode can do its own clean-up before
    // it is freed along with the controller.
    if (flow_) flow_->OnDestroyed();
}

}  // namespace veved
