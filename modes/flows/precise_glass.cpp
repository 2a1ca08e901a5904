/*
 * Builds the glasses of the Precise stages from a table of sizes. RegisterTemplates stores one
 * builder per stage; when a template is instantiated, Build turns that stage's row into the wall
 * and base colliders, the faces, the sensing circles and the particle burst, and adds the Glass
 * component last. Everything is measured from the glass's centre, so the art, the colliders and
 * the sensors must keep to the same width, height and fill line.
 */
#include "modes/flows/precise_glass.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/glass.h"
#include "simulation/items/reactive.h"

namespace veved::flows::precise_glass {

using engine::GameObject;
using engine::Vec2;
using Path = std::vector<Vec2>;

namespace {

// Stage by stage the glasses change shape and the room above the fill line shrinks.
constexpr Shape kShapes[] = {
    {1.5f, 1.2f, 1.8f, 0.62f}, {1.3f, 1.0f, 1.6f, 0.64f}, {1.8f, 1.5f, 1.4f, 0.62f},
    {1.1f, 0.9f, 2.0f, 0.66f}, {1.7f, 1.0f, 1.6f, 0.66f}, {1.3f, 1.3f, 1.3f, 0.68f},
    {2.0f, 1.7f, 1.2f, 0.66f}, {1.0f, 1.0f, 1.9f, 0.7f},  {1.5f, 0.9f, 2.0f, 0.7f},
    {1.2f, 0.9f, 1.4f, 0.72f},
};
// Taken from the table, so a new row adds a stage glass without another number to change; its art
// folder must exist under the matching stage number.
constexpr int kCount = int(sizeof(kShapes) / sizeof(kShapes[0]));
constexpr float kSensorInset = 0.14f;  // from the inner wall to a circle's centre

std::string Art(int stage, const char* file) {
    return "Art/Items/Challenges/PreciseGlass" + std::to_string(stage) + "/" + file;
}

engine::SpriteRenderer* Sprite(GameObject& go, const std::string& art, const char* layer,
                               int order) {
    auto* s = go.AddComponent<engine::SpriteRenderer>();
    s->sprite = art;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// The child takes the layer its parent has at this moment, so the parent's layer must be set
// first.
GameObject* Child(const char* name, GameObject& root) {
    auto* go = GameObject::Create(name, &root);
    go->layer = root.layer;
    return go;
}

void Build(GameObject& root, int stage) {
    const Shape& s = ShapeOf(stage);
    // Foot, rim and top of the base. Stage 1 is 1.8 high, which gives -0.9, 0.9 and -0.74.
    const float y0 = -s.height / 2, y1 = s.height / 2, yb = y0 + kBase;
    // Half the outer width at height y, running straight from foot to rim. Stage 1 goes from 0.6
    // at the foot to 0.75 at the rim, with 0.675 halfway.
    auto outer = [&](float y) {
        return s.bottom / 2 + (s.top - s.bottom) / 2 * (y - y0) / s.height;
    };
    auto inner = [&](float y) { return outer(y) - kWall; };
    const float ox0 = outer(y0), ox1 = outer(y1), ix0 = ox0 - kWall, ix1 = ox1 - kWall;
    const float ixb = inner(yb);

    // Set before the first Child call, since each child copies it.
    root.layer = engine::LayerMask::NameToLayer("Glass");
    root.AddComponent<engine::Rigidbody>()->SetMass(1.5f);
    Sprite(root, Art(stage, "body.svg"), "Glass", 0);
    // Three four-sided pieces: left wall, right wall and base. The top is left open for the water,
    // which a single filled outline would shut out.
    root.AddComponent<engine::PolygonCollider>()->SetPaths({
        Path{{-ox1, y1}, {-ox0, y0}, {-ix0, y0}, {-ix1, y1}},
        Path{{ox0, y0}, {ox1, y1}, {ix1, y1}, {ix0, y0}},
        Path{{-ix0, y0}, {ix0, y0}, {ixb, yb}, {-ixb, yb}},
    });
    Sprite(*Child("Back", root), Art(stage, "back.svg"), "Items", 0);

    // The plain glass's faces, grown or shrunk to this glass.
    const float faceScale = std::min(s.top / 1.5f, s.height / 1.8f);
    auto* face = Child("Face", root);
    face->SetLocalScale({faceScale, faceScale});
    Sprite(*face, "Art/Items/Glass/face_sad.svg", "Glass", 1);
    // Lies one sorting step above the plain face and starts disabled, so the sad face shows first.
    auto* over = Child("FaceOverrider", root);
    over->SetLocalScale({faceScale, faceScale});
    Sprite(*over, "Art/Items/Glass/face_eating1.svg", "Glass", 2)->SetEnabled(false);
    Child("Mouth", root)->SetLocalPosition({0, y1});

    // Three pairs of circles near the walls, the top pair on the fill line: full means the
    // water stands at the line.
    auto* sensors = Child("Sensors", root);
    const float rise = y1 - yb;
    // Shares of the inside height above the base. Stage 1 has 1.64 of it and a line of 0.62, so
    // the pairs sit at shares 0.12, 0.37 and 0.62, the top one at y = -0.74 + 1.02 = 0.28.
    for (float share : {0.12f, (0.12f + s.line) / 2, s.line}) {
        const float y = yb + share * rise;
        // The inset is a little more than the circle's radius, which keeps the circle off the
        // wall. The floor of 0.1 keeps the two centres on their own sides in a very narrow glass.
        const float x = std::max(0.1f, inner(y) - kSensorInset);
        for (float side : {-1.0f, 1.0f}) {
            auto* c = Child("Sensor", *sensors);
            c->SetLocalPosition({side * x, y});
            auto* circle = c->AddComponent<engine::CircleCollider>();
            circle->SetRadius(kSensorRadius);
            // A trigger senses the water without pushing it aside.
            circle->SetTrigger(true);
        }
    }

    auto* particle = Child("Particle", root);
    particle->SetLocalPosition({0, y1 - 0.15f});
    auto* ps = particle->AddComponent<engine::ParticleSystem>();
    ps->sortingLayerName = "Effects";
    ps->looping = false;
    ps->duration = 1.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 16, 1, 0.5f}};
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {1.2f, 2.6f};
    ps->startSize = {0.07f, 0.16f};
    ps->startColor = {1, 0.92f, 0.55f, 0.95f};
    ps->startColor2 = {1, 1, 1, 0.95f};
    ps->gravityModifier = 0.25f;
    ps->shape = engine::ParticleSystem::Shape::Point;
    ps->spreadAngle = 55;
    // Starts inactive, so the burst does not play as the glass is built.
    particle->SetActive(false);

    root.AddComponent<items::Rigidbody2DStopper>();
    auto* g = root.AddComponent<items::Glass>();
    g->soundSmile = engine::Audio::LoadClip("smile");
    g->soundMunch = engine::Audio::LoadClip("munch");
    g->faceSad = "Art/Items/Glass/face_sad.svg";
    g->faceExcited = "Art/Items/Glass/face_excited.svg";
    g->faceHappy = "Art/Items/Glass/face_happy.svg";
    g->faceEating = {"Art/Items/Glass/face_eating1.svg", "Art/Items/Glass/face_eating2.svg",
                     "Art/Items/Glass/face_eating3.svg"};
    g->data.manualSmile = true;
    g->data.disableTheme = true;
}

}  // namespace

int Count() { return kCount; }

// Stage 0 or below gives the first shape, and anything past the last stage gives the last. The
// reference is to the static table and stays valid.
const Shape& ShapeOf(int stage) { return kShapes[std::clamp(stage, 1, kCount) - 1]; }

std::string TemplateName(int stage) { return kTemplatePrefix + std::to_string(stage); }

void RegisterTemplates() {
    // The stage is captured by value, so each builder keeps its own number after the loop has
    // ended.
    for (int stage = 1; stage <= kCount; ++stage)
        engine::Templates::Register(TemplateName(stage),
                                    [stage](GameObject& root) { Build(root, stage); });
}

}  // namespace veved::flows::precise_glass
