/*
 * Turns the outline table into builder functions that the template registry keeps by name.
 * RegisterThermalTemplates parses the table once, ReadArt turns each entry into an Art, and a
 * Register function captures a copy of it in a lambda that adds the components to an object. Steam
 * uses no table entry. An entry that is absent or malformed is logged and costs only its own
 * template, while an unreadable table stops all but steam.
 */
#include "simulation/items/thermal_templates.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/balloon.h"
#include "simulation/items/freeze_item.h"
#include "simulation/items/hot_item.h"
#include "simulation/items/ice.h"
#include "simulation/items/reactive.h"
#include "simulation/items/sleep_start.h"
#include "simulation/items/spike.h"

namespace veved {

namespace {

using engine::GameObject;
using engine::Vec2;
using Json = nlohmann::json;
using Path = std::vector<Vec2>;

const char* const kOutlineTable = "Art/Items/shapes.json";
const char* const kSortingLayer = "Obstacles";
// Rubber: light, so the water inside outweighs it and it drops like a water balloon.
constexpr float kBalloonMass = 0.15f;
constexpr float kHissVolume = 0.8f;

// Takes the first two elements as x and y. at() throws if there are fewer, and the caller's catch
// reports it.
Vec2 ReadVec(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// What the table says of one kind.
struct Art {
    std::string art;
    Vec2 size{1, 1};
    Vec2 spriteSize{1, 1};
    engine::SpriteRenderer::Slice slice;
    std::vector<std::pair<Vec2, float>> circles;  // centre, radius
    std::vector<Path> polygons;
    bool sizedBox = false;  // a box of the item's data size
    // A ring of quads between two radii (the balloon's skin).
    float ringInner = 0, ringOuter = 0;
    int ringSegments = 0;
};

// Only "art" is required; other absent keys keep the defaults of Art. A missing "art" or a value
// of the wrong type throws, which ends this kind's registration.
Art ReadArt(const Json& e) {
    Art a;
    a.art = e.at("art").get<std::string>();
    if (e.contains("size")) a.size = ReadVec(e["size"]);
    // Falls back to the size read just above, so the two lines must stay in this order.
    a.spriteSize = e.contains("spriteSize") ? ReadVec(e["spriteSize"]) : a.size;
    if (auto s = e.find("nineSlice"); s != e.end())
        a.slice = {s->value("left", 0.f), s->value("right", 0.f), s->value("top", 0.f),
                   s->value("bottom", 0.f)};
    // Each entry counts as the first shape it matches, and unknown shapes are passed over. Circles
    // and polygons add up, while a second ring would replace the first.
    for (const auto& c : e.value("colliders", Json::array())) {
        if (auto it = c.find("circle"); it != c.end()) {
            a.circles.push_back({ReadVec(it->at("center")), it->at("radius").get<float>()});
        } else if (auto it = c.find("polygon"); it != c.end()) {
            Path p;
            for (const auto& v : *it) p.push_back(ReadVec(v));
            a.polygons.push_back(std::move(p));
        } else if (c.contains("box")) {
            a.sizedBox = true;
        } else if (auto it = c.find("ring"); it != c.end()) {
            a.ringInner = it->at("inner").get<float>();
            a.ringOuter = it->at("outer").get<float>();
            a.ringSegments = it->at("segments").get<int>();
        }
    }
    return a;
}

engine::SpriteRenderer* AddSprite(GameObject& go, const Art& a, int order = 0) {
    auto* s = go.AddComponent<engine::SpriteRenderer>();
    s->sprite = a.art;
    s->size = a.spriteSize;
    s->slice = a.slice;
    s->sortingLayerName = kSortingLayer;
    s->sortingOrder = order;
    return s;
}

// Each circle becomes its own collider, but the polygons all share one as separate paths. Ring and
// box shapes are not handled here: the balloon and board builders make those themselves.
void AddOutline(GameObject& go, const Art& a) {
    for (const auto& [centre, radius] : a.circles) {
        auto* c = go.AddComponent<engine::CircleCollider>();
        c->SetRadius(radius);
        c->SetOffset(centre);
    }
    if (!a.polygons.empty()) go.AddComponent<engine::PolygonCollider>()->SetPaths(a.polygons);
}

// The skin as convex quads, so drops inside meet a wall all round.
std::vector<Path> RingQuads(const Art& a) {
    std::vector<Path> quads;
    // At least 8 segments, so a count of zero, the default without a ring, cannot divide by zero
    // below.
    const int n = std::max(a.ringSegments, 8);
    for (int i = 0; i < n; ++i) {
        // Quad i ends at the angle where quad i + 1 begins, so neighbours share an edge. With n =
        // 8, quad 0 spans 0 to 45 degrees and quad 7 closes the circle at 360.
        const float t0 = float(2 * M_PI) * float(i) / float(n);
        const float t1 = float(2 * M_PI) * float(i + 1) / float(n);
        const Vec2 u{std::cos(t0), std::sin(t0)}, v{std::cos(t1), std::sin(t1)};
        // Inner, outer, outer, inner: going round the quad in this order keeps its edges from
        // crossing.
        quads.push_back({u * a.ringInner, u * a.ringOuter, v * a.ringOuter, v * a.ringInner});
    }
    return quads;
}

engine::AudioSource* AddHiss(GameObject& go) {
    auto* audio = go.AddComponent<engine::AudioSource>();
    audio->clip = engine::Audio::LoadClip("hiss");
    audio->SetVolume(kHissVolume);
    return audio;
}

void RegisterBalloon(const Art& a) {
    // Captured by value, because the Art passed in is a temporary that ends with the registration,
    // while the builder is kept.
    engine::Templates::Register("Items/Balloon", [a](GameObject& go) {
        auto* rb = go.AddComponent<engine::Rigidbody>();
        rb->SetMass(kBalloonMass);
        go.AddComponent<items::SleepStart>();
        // Over the water inside it: the skin is clear but for its rim and shine.
        auto* skin = AddSprite(go, a);
        skin->sortingLayerName = "Glass";
        go.AddComponent<engine::PolygonCollider>()->SetPaths(RingQuads(a));
        auto* balloon = go.AddComponent<items::Balloon>();
        balloon->spriteRenderer = skin;
        // The same radius as the inner wall of the ring collider, so the two must change together.
        balloon->innerRadius = a.ringInner;
        balloon->sfxPop = engine::Audio::LoadClip("balloon_pop");
    });
}

void RegisterSpike(const Art& a) {
    engine::Templates::Register("Items/Spike", [a](GameObject& go) {
        go.AddComponent<items::Spike>();
        AddSprite(go, a);
        AddOutline(go, a);
    });
}

// One class serves several templates, so each object is told which kind it is.
void RegisterHotShape(const std::string& kind, const Art& a) {
    engine::Templates::Register("Items/" + kind, [a, kind](GameObject& go) {
        auto* hot = go.AddComponent<items::HotItem>();
        hot->SetKindName(kind);
        AddSprite(go, a);
        AddOutline(go, a);
        hot->audioSource = AddHiss(go);
    });
}

// Board must have data.size, spriteRenderer and boxCollider members. The table's size goes into
// both the record and the collider, so they agree from the start.
template <typename Board>
void RegisterBoard(const char* kind, const Art& a) {
    engine::Templates::Register(std::string("Items/") + kind, [a](GameObject& go) {
        auto* item = go.AddComponent<Board>();
        item->data.size = a.size;
        item->spriteRenderer = AddSprite(go, a);
        item->boxCollider = go.AddComponent<engine::BoxCollider>();
        item->boxCollider->SetSize(a.size);
        // Decided at compile time, so a board type not derived from HotItem needs no audioSource
        // member.
        if constexpr (std::is_base_of_v<items::HotItem, Board>) item->audioSource = AddHiss(go);
    });
}

void RegisterIce(const Art& a) {
    engine::Templates::Register(items::Ice::kTemplate, [a](GameObject& go) {
        go.tag = items::Ice::kTag;
        // Frozen where it formed: a static body the pool moves each time it is taken.
        go.AddComponent<engine::Rigidbody>()->SetBodyType(engine::BodyType::Static);
        AddOutline(go, a);
        auto* ice = go.AddComponent<items::Ice>();
        // Order 3, where the other sprites built here keep the default 0.
        ice->spriteRenderer = AddSprite(go, a, 3);
        auto* audio = go.AddComponent<engine::AudioSource>();
        audio->SetVolume(0.7f);
        ice->audioSource = audio;
        // Clips that fail to load are skipped, so the list holds no null entries but may be empty.
        for (const char* name : {"ice_crack_1", "ice_crack_2", "ice_crack_3"})
            if (auto clip = engine::Audio::LoadClip(name)) ice->audioClips.push_back(clip);
    });
}

// A small puff rising from where a drop boiled; the pool takes it back once it has played. Kept
// to three short-lived particles: a flood on a hot floor boils hundreds of drops a second.
void RegisterSteam() {
    engine::Templates::Register(items::HotItem::kSteamTemplate, [](GameObject& go) {
        auto* ps = go.AddComponent<engine::ParticleSystem>();
        ps->sortingLayerName = "Effects";
        ps->looping = false;
        ps->duration = 0.6f;
        // No steady emission; the particles come from the burst alone.
        ps->rateOverTime = 0;
        ps->bursts = {{0, 3, 1, 0.5f}};
        ps->startLifetime = {0.35f, 0.6f};
        ps->startSpeed = {0.4f, 0.9f};
        ps->startSize = {0.12f, 0.22f};
        ps->startColor = {1, 1, 1, 0.8f};
        ps->startColor2 = {0.86f, 0.9f, 0.95f, 0.7f};
        ps->gravityModifier = -0.06f;  // steam rises
        ps->spreadAngle = 35;
        ps->maxParticles = 3;
        ps->colorOverLifetime = engine::Gradient::Linear({1, 1, 1, 1}, {1, 1, 1, 0});
        ps->useColorOverLifetime = true;
        // Slightly longer than both the duration and the longest particle lifetime, 0.6 each, so
        // the puff can fade out before it is taken back.
        go.AddComponent<items::ParticleTimer>()->duration = 0.7f;
    });
}

}  // namespace

void RegisterThermalTemplates() {
    // Comes before the table is read, so the early returns below cannot leave steam unregistered.
    RegisterSteam();
    auto text = engine::Resources::ReadText(kOutlineTable);
    if (!text) {
        engine::Log::Error(std::string("Item outlines missing: ") + kOutlineTable);
        return;
    }
    // With exceptions off, bad text gives a discarded value that is not an object. A missing
    // "items" key is inserted as null by operator[], so both cases end in the error below.
    Json table = Json::parse(*text, nullptr, false);
    const Json* entries = table.is_object() ? &table["items"] : nullptr;
    if (!entries || !entries->is_object()) {
        engine::Log::Error(std::string("Item outlines unreadable: ") + kOutlineTable);
        return;
    }
    // Looks up one kind and passes its Art to make. The try block keeps a fault in one entry from
    // stopping the kinds that follow.
    auto with = [&](const std::string& kind, auto&& make) {
        auto it = entries->find(kind);
        if (it == entries->end()) {
            engine::Log::Error("No outline for item " + kind);
            return;
        }
        try {
            make(ReadArt(*it));
        } catch (const std::exception& e) {
            engine::Log::Error("Item outline " + kind + " unreadable: " + e.what());
        }
    };
    with("Balloon", RegisterBalloon);
    with("Spike", RegisterSpike);
    // The lambda copies only the pointer, which stays valid because it points to a string literal.
    for (const char* kind : {"HotBallStatic1", "HotLoveStatic1", "HotTriangleStatic1"})
        with(kind, [kind](const Art& a) { RegisterHotShape(kind, a); });
    with("HotBoardStatic",
         [](const Art& a) { RegisterBoard<items::HotBoardStatic>("HotBoardStatic", a); });
    with("FreezeBoardStatic",
         [](const Art& a) { RegisterBoard<items::FreezeBoardStatic>("FreezeBoardStatic", a); });
    with("Ice", RegisterIce);
}

// Uses the same name constants as the registrations above, so each pool asks for the template
// registered here.
std::vector<brisvel::Spawner::SpawnInfo> ThermalSpawnInfo() {
    return {{items::Ice::kPoolId, items::Ice::kTemplate, items::Ice::kPoolCapacity},
            {items::HotItem::kSteamPoolId, items::HotItem::kSteamTemplate,
             items::HotItem::kSteamPoolCapacity}};
}

void ResetThermalRunState() { items::Ice::ResetRunState(); }

}  // namespace veved
