/*
 * Reads the item outline table and turns its entries into object templates. RegisterFlowTemplates
 * parses the table, takes out one entry per kind and passes it to the matching Register function.
 * That function first reads every value it needs into locals, then gives engine::Templates a
 * builder lambda holding copies of them. The JSON does not outlive RegisterFlowTemplates, so a
 * builder must not refer back to it. A missing or malformed entry costs only its own template.
 */
#include "simulation/items/flow_templates.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/conveyor_static.h"
#include "simulation/items/fish.h"
#include "simulation/items/reactive.h"
#include "simulation/items/sleep_start.h"

namespace veved {

namespace {

using engine::GameObject;
using engine::Vec2;
using Json = nlohmann::json;

const char* const kOutlineTable = "Art/Items/shapes.json";
// The fish swims among drops of 0.03: light enough for a stream to carry it, heavy enough
// not to be flung by one drop.
constexpr float kFishMass = 0.25f;
// Rubber: drops (friction 0.02) still feel the belt through their contact.
constexpr float kBeltFriction = 1.0f;

// Throws when j has fewer than two elements or one is not a number; the loop in
// RegisterFlowTemplates catches it. Elements past the second are ignored.
Vec2 ReadVec(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

// A value that is not an object gives the default slice; that includes the null the callers pass
// when an entry has no "nineSlice". A side left out counts as 0, but a side of the wrong type
// still throws.
engine::SpriteRenderer::Slice ReadSlice(const Json& j) {
    if (!j.is_object()) return {};
    return {j.value("left", 0.f), j.value("right", 0.f), j.value("top", 0.f),
            j.value("bottom", 0.f)};
}

engine::SpriteRenderer* Sprite(GameObject& go, const std::string& art, const char* layer,
                               int order) {
    auto* s = go.AddComponent<engine::SpriteRenderer>();
    s->sprite = art;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// The table's entry for kind, or null after an error line.
Json Entry(const Json& table, const char* kind) {
    // find and contains both answer "not there" on a value that is not an object, so a table with
    // an array at its root ends in the error line, not in an exception.
    auto items = table.find("items");
    if (items == table.end() || !items->contains(kind)) {
        engine::Log::Error(std::string("No outline for item ") + kind);
        return nullptr;
    }
    // The table is const here, and operator[] on a const Json must not be given a missing key, so
    // the contains check above has to stay.
    return (*items)[kind];
}

void RegisterConveyor(const Json& e) {
    const std::string board = e.at("art").get<std::string>();
    const Vec2 size = ReadVec(e.at("size"));
    const auto slice = ReadSlice(e.value("nineSlice", Json()));
    const std::string belt = e.at("belt").at("art").get<std::string>();
    const Json& rim = e.at("beltOutline");
    const std::string outline = rim.at("art").get<std::string>();
    const auto rimSlice = ReadSlice(rim.value("nineSlice", Json()));

    engine::Templates::Register(items::ConveyorStatic::kTemplate, [=](GameObject& go) {
        using items::ConveyorStatic;
        auto* item = go.AddComponent<ConveyorStatic>();
        item->data = {size, 1};
        auto* s = Sprite(go, board, "Obstacles", 0);
        s->size = size;
        s->slice = slice;
        item->spriteRenderer = s;
        auto* box = go.AddComponent<engine::BoxCollider>();
        // The box is shortened by the belt's thickness and moved down to leave room for the belt.
        // Say the height is 1, the thickness 0.2 and the offset 0.1: the box is 0.8 high around
        // -0.1, so its top is at 0.3. The belt is placed at 0.5 - 0.1 = 0.4, half a thickness
        // above that top.
        box->SetSize({size.x, size.y - ConveyorStatic::kBeltThickness});
        box->SetOffset({0, -ConveyorStatic::kColliderOffset});
        box->SetFriction(kBeltFriction);
        item->boxCollider = box;
        item->effector = go.AddComponent<engine::SurfaceEffector>();

        const Vec2 top{0, size.y / 2 - ConveyorStatic::kColliderOffset};
        GameObject* beltGo = GameObject::Create("Belt", &go);
        beltGo->SetLocalPosition(top);
        auto* b = Sprite(*beltGo, belt, "Obstacles", 1);
        b->size = {size.x, ConveyorStatic::kBeltThickness};
        // One repeat for each kTileWidth of length, so the pattern keeps its scale on a conveyor
        // of any length: 6 long with tiles 1.5 wide gives 4 repeats.
        b->tiling = {size.x / ConveyorStatic::kTileWidth, 1};
        item->beltMeshRenderer = b;

        GameObject* rimGo = GameObject::Create("Outline", &go);
        rimGo->SetLocalPosition(top);
        auto* r = Sprite(*rimGo, outline, "Obstacles", 2);
        r->size = {size.x, ConveyorStatic::kOutlineHeight};
        r->slice = rimSlice;
        item->outlineSpriteRenderer = r;
    });
}

// Emission over time is 0 and looping is off, so the burst list is the only source of bubbles: a
// puff, not a stream.
engine::ParticleSystem* Bubbles(GameObject& go) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->sortingLayerName = "Effects";
    ps->looping = false;
    ps->duration = 1.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 12, 1, 0.5f}};
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {0.8f, 1.8f};
    ps->startSize = {0.05f, 0.12f};
    ps->startColor = {1, 1, 1, 0.95f};
    ps->startColor2 = {1, 0.86f, 0.5f, 0.95f};
    ps->gravityModifier = -0.1f;  // bubbles rise
    ps->shape = engine::ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.2f;
    return ps;
}

// Every field is required. at() throws before Register is reached, so an incomplete entry leaves
// no template behind rather than a fish with parts missing.
void RegisterFish(const Json& e) {
    const std::string body = e.at("art").get<std::string>();
    const Json& layers = e.at("layers");
    const std::string fins = layers.at("fins").get<std::string>();
    const std::string tail = layers.at("tail").get<std::string>();
    const Vec2 hinge = ReadVec(e.at("tailHinge"));
    const Json& faces = e.at("faces");
    const std::string sad = faces.at("sad").get<std::string>();
    const std::string happy = faces.at("happy").get<std::string>();
    const std::string excited = faces.at("excited").get<std::string>();
    std::vector<std::vector<Vec2>> pieces;
    for (const auto& c : e.at("colliders")) {
        std::vector<Vec2> p;
        // Each entry of "colliders" stays a separate path, and all the paths go to one
        // PolygonCollider.
        for (const auto& v : c.at("polygon")) p.push_back(ReadVec(v));
        pieces.push_back(std::move(p));
    }

    engine::Templates::Register(items::Fish::kTemplate, [=](GameObject& go) {
        auto* rb = go.AddComponent<engine::Rigidbody>();
        rb->SetMass(kFishMass);
        rb->SetFreezeRotation(true);  // the model tilts, the body stays upright
        go.AddComponent<engine::PolygonCollider>()->SetPaths(pieces);
        go.AddComponent<items::SleepStart>();

        // The model comes first: the fish takes its first child as the model.
        GameObject* model = GameObject::Create("Model", &go);
        auto* anim = model->AddComponent<items::SwimAnimator>();
        Sprite(*model, fins, "Glass", 3);
        // The tail is a child of the model, so it follows the model's tilt, and its own origin
        // lies at the hinge.
        GameObject* tailGo = GameObject::Create("Tail", model);
        tailGo->SetLocalPosition(hinge);
        Sprite(*tailGo, tail, "Glass", 4);
        anim->tail = tailGo;
        Sprite(*GameObject::Create("Body", model), body, "Glass", 5);
        auto face = [&](const char* name, const std::string& art) {
            auto* f = Sprite(*GameObject::Create(name, model), art, "Glass", 6);
            // The three faces lie on top of each other in the same layer and order, so all start
            // disabled and a face shows only once it is enabled.
            f->SetEnabled(false);
            return f;
        };

        auto* fish = go.AddComponent<items::Fish>();
        fish->faceSad = face("FaceSad", sad);
        fish->faceHappy = face("FaceHappy", happy);
        fish->faceExcited = face("FaceExcited", excited);
        fish->sfxExcited = engine::Audio::LoadClip("fish_excited");
        fish->sfxHappy = engine::Audio::LoadClip("fish_happy");

        GameObject* particle = GameObject::Create("Particle", &go);
        Bubbles(*particle);
        particle->SetActive(false);
        fish->particle = particle;

        // A fish knocked off the level stops below it and so counts as out of play.
        go.AddComponent<items::Rigidbody2DStopper>();
    });
}

}  // namespace

void RegisterFlowTemplates() {
    auto text = engine::Resources::ReadText(kOutlineTable);
    if (!text) {
        engine::Log::Error(std::string("Item outlines missing: ") + kOutlineTable);
        return;
    }
    // The last argument turns exceptions off: a syntax error comes back as a discarded value,
    // tested below.
    Json table = Json::parse(*text, nullptr, false);
    if (table.is_discarded()) {
        engine::Log::Error(std::string("Item outlines unreadable: ") + kOutlineTable);
        return;
    }
    // Both pairs must have the same type to share this list, so a new kind needs a function that
    // also takes a const Json& and returns nothing.
    for (auto [kind, make] :
         {std::pair{"ConveyorStatic", &RegisterConveyor}, std::pair{"Fish", &RegisterFish}}) {
        Json e = Entry(table, kind);
        if (e.is_null()) continue;
        // The try sits inside the loop so that a bad conveyor entry does not keep the fish from
        // being registered.
        try {
            make(e);
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("Item outline ") + kind + " unreadable: " + ex.what());
        }
    }
}

}  // namespace veved
