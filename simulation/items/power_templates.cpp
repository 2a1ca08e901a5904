/*
 * Builds the templates of four level items from one outline table. RegisterPowerTemplates parses
 * the table, ReadArt turns an entry into a sprite name, collider shapes and an area, and the
 * matching Register function hands over a builder that adds the components to a new object. The
 * builders capture their art by value, since the Art they are given is a temporary that ends with
 * the registration. They also fill in the item's handles to its parts, such as its body or its
 * faces.
 */
#include "simulation/items/power_templates.h"

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/light_bulb.h"
#include "simulation/items/mooncake.h"
#include "simulation/items/pinwheel_power.h"
#include "simulation/items/sleep_start.h"
#include "simulation/items/turbine.h"
#include "simulation/items/world_pin.h"

namespace veved {

namespace {

using engine::GameObject;
using engine::Vec2;
using Json = nlohmann::json;
using Path = std::vector<Vec2>;

const char* const kOutlineTable = "Art/Items/shapes.json";
const char* const kSortingLayer = "Obstacles";
// About three turns of one wheel fill a generator's share of the bar.
constexpr float kMaxPower = 1000;
// A quarter turn a second, counter-clockwise.
constexpr float kTurbineSpeed = 90;
// Grips what it carries round; drops (friction 0.02) still slide a little.
constexpr float kTurbineFriction = 1;
constexpr float kMooncakeMass = 0.3f;

Vec2 ReadVec(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

struct Art {
    std::string sprite;
    Vec2 spriteSize;
    std::vector<Path> polygons;
    float area = 0;
    float radius = 0;  // a circle about the origin, when there is one
    Json entry;
};

// Throws a JSON exception when a required key is missing or has the wrong type; the caller logs it
// and goes on with the next item. The entry is kept whole so that Layer can pick out names that
// only some items have.
Art ReadArt(const Json& e) {
    Art a;
    a.entry = e;
    a.sprite = e.at("art").get<std::string>();
    a.spriteSize = ReadVec(e.at("spriteSize"));
    for (const auto& c : e.at("colliders")) {
        if (auto it = c.find("circle"); it != c.end()) {
            a.radius = it->at("radius").get<float>();
            a.area += float(M_PI) * a.radius * a.radius;
            continue;
        }
        Path p;
        for (const auto& v : c.at("polygon")) p.push_back(ReadVec(v));
        // Shoelace sum, twice the signed area. The square (0,0), (2,0), (2,2), (0,2) gives 0 + 4 +
        // 4 + 0 = 8, so an area of 4. The absolute value makes the winding direction irrelevant,
        // and the modulo joins the last corner to the first.
        float twice = 0;
        for (size_t i = 0; i < p.size(); ++i)
            twice += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
        a.area += std::abs(twice) / 2;
        a.polygons.push_back(std::move(p));
    }
    return a;
}

std::string Layer(const Art& a, const char* group, const char* name) {
    return a.entry.at(group).at(name).get<std::string>();
}

engine::SpriteRenderer* Sprite(GameObject& go, const std::string& art, int order, Vec2 size = {}) {
    auto* s = go.AddComponent<engine::SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->sortingLayerName = kSortingLayer;
    s->sortingOrder = order;
    return s;
}

void RegisterPinwheel(const Art& a) {
    // Read before registering, so a missing badge name fails here and not later, when a level
    // makes the item.
    const std::string badge = Layer(a, "layers", "badge");
    engine::Templates::Register(items::PinwheelPower1::kTemplate, [=](GameObject& go) {
        auto* item = go.AddComponent<items::PinwheelPower1>();
        item->data.maxPower = kMaxPower;
        // The badge on the item stays upright; the wheel turns on its own child body.
        Sprite(go, badge, 2);
        GameObject* wheel = GameObject::Create("Wheel", &go);
        Sprite(*wheel, a.sprite, 0, a.spriteSize);
        wheel->AddComponent<engine::PolygonCollider>()->SetPaths(a.polygons);
        auto* rb = wheel->AddComponent<engine::Rigidbody>();
        // The mass equals the outline's area, a density of 1, so a larger wheel is harder to turn.
        rb->SetMass(a.area);
        wheel->AddComponent<engine::HingeJoint>();
        wheel->AddComponent<items::WorldPin>();
        // The generator sits on the parent but measures the child's rotation; without this handle
        // its Update returns early and no power is made.
        item->rb = rb;
    });
}

engine::ParticleSystem* Sparkles(GameObject& go) {
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->sortingLayerName = "Effects";
    ps->sprite = "Art/Drawing/Shine.svg";
    ps->looping = true;
    ps->rateOverTime = 3;
    ps->startLifetime = {0.7f, 1.2f};
    ps->startSpeed = {0.2f, 0.5f};
    ps->startSize = {0.12f, 0.22f};
    ps->startRotation = {0, 45};
    ps->shape = engine::ParticleSystem::Shape::Circle;
    ps->shapeRadius = 0.5f;
    ps->spreadAngle = 180;
    return ps;
}

void RegisterLightBulb(const Art& a) {
    const std::string sad = Layer(a, "faces", "sad"), excited = Layer(a, "faces", "excited"),
                      happy = Layer(a, "faces", "happy");
    const std::string glow = Layer(a, "layers", "glow"), lit = Layer(a, "layers", "lit");
    const Vec2 centre = ReadVec(a.entry.at("glowCentre"));
    engine::Templates::Register(items::LightBulb::kTemplate, [=](GameObject& go) {
        Sprite(go, a.sprite, 0, a.spriteSize);
        go.AddComponent<engine::PolygonCollider>()->SetPaths(a.polygons);
        auto* bulb = go.AddComponent<items::LightBulb>();
        auto face = [&](const char* name, const std::string& art) {
            GameObject* f = GameObject::Create(name, &go);
            Sprite(*f, art, 2, a.spriteSize);
            return f;
        };
        bulb->faceSad = face("FaceSad", sad);
        bulb->faceExcited = face("FaceExcited", excited);
        bulb->faceHappy = face("FaceHappy", happy);
        bulb->faceExcited->SetActive(false);
        bulb->faceHappy->SetActive(false);

        // The glow: light behind the bulb, its glass lit, and a few sparkles.
        GameObject* particle = GameObject::Create("Particle", &go);
        particle->SetLocalPosition(centre);
        Sprite(*particle, glow, -1);
        Sparkles(*particle);
        GameObject* glass = GameObject::Create("Lit", particle);
        // Undoes the parent's offset so that the lit art lies over the bulb: with a centre of (0,
        // 0.5) the child sits at (0, -0.5) and ends at the bulb's origin. Order 1 puts it between
        // the body at 0 and the faces at 2.
        glass->SetLocalPosition(-centre);
        Sprite(*glass, lit, 1, a.spriteSize);
        // Switched off on the parent, so turning this one object on brings light, lit glass and
        // sparkles together.
        particle->SetActive(false);
        bulb->particle = particle;
    });
}

void RegisterTurbine(const Art& a) {
    const std::string arrowArt = Layer(a, "layers", "arrow");
    engine::Templates::Register(items::Turbine1::kTemplate, [=](GameObject& go) {
        Sprite(go, a.sprite, 0, a.spriteSize);
        auto* collider = go.AddComponent<engine::PolygonCollider>();
        collider->SetPaths(a.polygons);
        collider->SetFriction(kTurbineFriction);
        auto* rb = go.AddComponent<engine::Rigidbody>();
        // Kinematic, so water and other bodies that hit it cannot push it or slow it.
        rb->SetBodyType(engine::BodyType::Kinematic);
        GameObject* arrow = GameObject::Create("Arrow", &go);
        Sprite(*arrow, arrowArt, 1);
        auto* turbine = go.AddComponent<items::Turbine1>();
        turbine->data.speed = kTurbineSpeed;
        turbine->rb = rb;
        turbine->arrow = arrow;
    });
}

void RegisterMooncake(const Art& a) {
    engine::Templates::Register(items::Mooncake::kTemplate, [=](GameObject& go) {
        Sprite(go, a.sprite, 0, a.spriteSize);
        auto* circle = go.AddComponent<engine::CircleCollider>();
        circle->SetRadius(a.radius);
        auto* rb = go.AddComponent<engine::Rigidbody>();
        rb->SetMass(kMooncakeMass);
        go.AddComponent<items::SleepStart>();
        auto* cake = go.AddComponent<items::Mooncake>();
        // Mooncake uses both handles at its first touch of a glass to take the cake out of the
        // physics, so it can fly to the mouth without colliding.
        cake->rb = rb;
        cake->collider = circle;
    });
}

}  // namespace

void RegisterPowerTemplates() {
    auto text = engine::Resources::ReadText(kOutlineTable);
    if (!text) {
        engine::Log::Error(std::string("Item outlines missing: ") + kOutlineTable);
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // catches.
    Json table = Json::parse(*text, nullptr, false);
    if (table.is_discarded() || !table.contains("items")) {
        engine::Log::Error(std::string("Item outlines unreadable: ") + kOutlineTable);
        return;
    }
    using Make = void (*)(const Art&);
    for (auto [kind, make] : {std::pair<const char*, Make>{"PinwheelPower1", &RegisterPinwheel},
                              std::pair<const char*, Make>{"LightBulb", &RegisterLightBulb},
                              std::pair<const char*, Make>{"Turbine1", &RegisterTurbine},
                              std::pair<const char*, Make>{"Mooncake", &RegisterMooncake}}) {
        auto it = table["items"].find(kind);
        if (it == table["items"].end()) {
            engine::Log::Error(std::string("No outline for item ") + kind);
            continue;
        }
        // Caught per item, so one bad entry does not keep the other templates from being
        // registered.
        try {
            make(ReadArt(*it));
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("Item outline ") + kind + " unreadable: " + ex.what());
        }
    }
}

}  // namespace veved
