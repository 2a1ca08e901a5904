#include "simulation/water_templates.h"

#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture_quad.h"
#include "engine/render/water_surface.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/reactive.h"
#include "simulation/items/veved_drop.h"
#include "simulation/veved_camera.h"
#include "simulation/veved_destroyer.h"

namespace veved {

using engine::GameObject;
using engine::Vec2;
using Path = std::vector<Vec2>;

namespace {

constexpr float kSensorRadius = 0.12f;
constexpr float kDrawnDropRadius = 1.3f * items::VevedDrop::kRadius;

int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

engine::SpriteRenderer* Sprite(GameObject& go, const char* art, const char* layer, int order) {
    auto* s = go.AddComponent<engine::SpriteRenderer>();
    s->sprite = art;
    s->sortingLayerName = layer;
    s->sortingOrder = order;
    return s;
}

// The glass as drawn in Art/Items/Glass (1.5 x 1.8 units): two walls and a base. Six circles
// sense the inside in three pairs, each close to a wall: a stream falling down the middle then
// never wets them all at once, only water that has risen to the top pair does. That pair sits
// so "full" is about two thirds up, with room left below the rim.
void BuildGlass(GameObject& root) {
    root.layer = Layer("Glass");
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(1.5f);
    Sprite(root, "Art/Items/Glass/body.svg", "Glass", 0);
    root.AddComponent<engine::PolygonCollider>()->SetPaths({
        Path{{-0.75f, 0.9f}, {-0.6f, -0.9f}, {-0.48f, -0.9f}, {-0.63f, 0.9f}},
        Path{{0.6f, -0.9f}, {0.75f, 0.9f}, {0.63f, 0.9f}, {0.48f, -0.9f}},
        Path{{-0.48f, -0.9f}, {0.48f, -0.9f}, {0.4933f, -0.74f}, {-0.4933f, -0.74f}},
    });

    auto* back = GameObject::Create("Back", &root);
    back->layer = root.layer;
    Sprite(*back, "Art/Items/Glass/back.svg", "Items", 0);  // behind the water

    auto* face = GameObject::Create("Face", &root);
    face->layer = root.layer;
    Sprite(*face, "Art/Items/Glass/face_sad.svg", "Glass", 1);
    auto* over = GameObject::Create("FaceOverrider", &root);
    over->layer = root.layer;
    Sprite(*over, "Art/Items/Glass/face_eating1.svg", "Glass", 2)->SetEnabled(false);

    auto* mouth = GameObject::Create("Mouth", &root);
    mouth->SetLocalPosition({0, 0.9f});

    auto* sensors = GameObject::Create("Sensors", &root);
    sensors->layer = root.layer;
    const Vec2 centres[] = {{-0.37f, -0.56f}, {0.37f, -0.56f}, {-0.41f, -0.05f},
                            {0.41f, -0.05f},  {-0.45f, 0.42f}, {0.45f, 0.42f}};
    for (Vec2 c : centres) {
        auto* s = GameObject::Create("Sensor", sensors);
        s->layer = root.layer;
        s->SetLocalPosition(c);
        auto* circle = s->AddComponent<engine::CircleCollider>();
        circle->SetRadius(kSensorRadius);
        circle->SetTrigger(true);
    }

    // A burst of bubbles out of the mouth when the glass smiles.
    auto* particle = GameObject::Create("Particle", &root);
    particle->SetLocalPosition({0, 0.75f});
    auto* ps = particle->AddComponent<engine::ParticleSystem>();
    ps->sortingLayerName = "Effects";
    ps->looping = false;
    ps->duration = 1.2f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 16, 1, 0.5f}};
    ps->startLifetime = {0.6f, 1.1f};
    ps->startSpeed = {1.2f, 2.6f};
    ps->startSize = {0.07f, 0.16f};
    ps->startColor = {1, 1, 1, 0.95f};
    ps->startColor2 = {0.72f, 0.9f, 1, 0.95f};
    ps->gravityModifier = 0.25f;
    ps->shape = engine::ParticleSystem::Shape::Point;
    ps->spreadAngle = 55;
    particle->SetActive(false);

    // A glass knocked off the level stops below y = -9 and so counts as out of play.
    root.AddComponent<items::Rigidbody2DStopper>();

    auto* g = root.AddComponent<items::Glass>();
    g->soundSmile = engine::Audio::LoadClip("smile");
    g->soundMunch = engine::Audio::LoadClip("munch");
    // The template's own look, kept by glasses that do not wear the skin in use.
    g->faceSad = "Art/Items/Glass/face_sad.svg";
    g->faceExcited = "Art/Items/Glass/face_excited.svg";
    g->faceHappy = "Art/Items/Glass/face_happy.svg";
    g->faceEating = {"Art/Items/Glass/face_eating1.svg", "Art/Items/Glass/face_eating2.svg",
                     "Art/Items/Glass/face_eating3.svg"};
    // The references (body, sprite, circles, face, particle, mouth) are found when it wakes.
}

// One look of the pipe: its art and its walls (the bore, half-width 0.23, stays open).
void PipeLook(GameObject& root, const char* name, bool vertical) {
    auto* look = GameObject::Create(name, &root);
    look->layer = root.layer;
    Sprite(*look, vertical ? "Art/Items/Pipe/vertical.svg" : "Art/Items/Pipe/horizontal.svg",
           "Items", 0);
    std::vector<Path> walls = {
        Path{{-1.6f, 0.23f}, {-0.32f, 0.23f}, {-0.32f, 0.35f}, {-1.6f, 0.35f}},
        Path{{-0.32f, 0.23f}, {0, 0.23f}, {0, 0.43f}, {-0.32f, 0.43f}},
        Path{{-1.6f, -0.35f}, {-0.32f, -0.35f}, {-0.32f, -0.23f}, {-1.6f, -0.23f}},
        Path{{-0.32f, -0.43f}, {0, -0.43f}, {0, -0.23f}, {-0.32f, -0.23f}},
        Path{{-1.6f, -0.23f}, {-1.48f, -0.23f}, {-1.48f, 0.23f}, {-1.6f, 0.23f}},
    };
    // The vertical look is the horizontal one turned a quarter clockwise, to pour down.
    if (vertical)
        for (auto& w : walls)
            for (auto& p : w) p = {p.y, -p.x};
    look->AddComponent<engine::PolygonCollider>()->SetPaths(std::move(walls));
}

void BuildPipe(GameObject& root) {
    root.layer = Layer("Obstacles");
    auto* audio = root.AddComponent<engine::AudioSource>();
    audio->clip = engine::Audio::LoadClip("pour");
    audio->SetVolume(0.6f);
    PipeLook(root, "pipeHorizontal", false);
    PipeLook(root, "pipeVertical", true);
    auto* pipe = root.AddComponent<items::Pipe>();
    pipe->audioSource = audio;
    pipe->pipeHorizontal = root.Find("pipeHorizontal");
    pipe->pipeVertical = root.Find("pipeVertical");
    pipe->pipeHorizontal->SetActive(false);
    pipe->pipeVertical->SetActive(false);
}

void BuildDrop(GameObject& root) {
    root.layer = Layer(items::VevedDrop::kLayer);
    root.tag = items::VevedDrop::kTag;
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(items::VevedDrop::kMass);
    auto* circle = root.AddComponent<engine::CircleCollider>();
    circle->SetRadius(items::VevedDrop::kRadius);
    circle->SetFriction(0.02f);  // water slides
    // Drawn a little larger than it collides, so a stream of drops reads as one run of water.
    auto* look = root.AddComponent<engine::WaterDrop>();
    look->radius = kDrawnDropRadius;
    look->sortingLayerName = "Veved";
    root.AddComponent<items::VevedDrop>();
}

void BuildVevedCamera(GameObject& root) {
    auto* cam = root.AddComponent<engine::Camera>();
    cam->cullingMask = 1u << Layer(items::VevedDrop::kLayer);
    cam->backgroundColor = engine::Color::Clear();
    cam->depth = -10;  // before the game camera, which shows its picture
    auto* surface = root.AddComponent<engine::WaterSurface>();
    surface->dropRadius = kDrawnDropRadius;
    surface->targetAspect = 1;
    auto* quadGo = GameObject::Create("Veved", &root);
    auto* quad = quadGo->AddComponent<engine::TextureQuad>();
    quad->sourceCamera = cam;
    quad->color = VevedCamera::kDefaultColor;
    quad->sortingLayerName = "Veved";
    auto* vc = root.AddComponent<VevedCamera>();
    vc->targetCamera = cam;
    vc->vevedRenderer = quadGo;
    quadGo->SetLocalScale({2 * cam->orthographicSize, 2 * cam->orthographicSize});
}

// Far enough below the view (its bottom is about y = -9) that water is gone only once it has
// clearly fallen out, and wide enough that nothing slips past its ends.
void BuildVevedDestroyer(GameObject& root) {
    root.layer = engine::Layers::kIgnoreRaycast;
    root.SetLocalPosition({0, -15});
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetSize({80, 8});
    box->SetTrigger(true);
    root.AddComponent<VevedDestroyer>();
}

}  // namespace

void RegisterWaterTemplates() {
    engine::Templates::Register(items::Glass::kTemplate, BuildGlass);
    engine::Templates::Register(items::Pipe::kTemplate, BuildPipe);
    engine::Templates::Register(items::VevedDrop::kTemplate, BuildDrop);
    engine::Templates::Register(VevedCamera::kTemplate, BuildVevedCamera);
    engine::Templates::Register(VevedDestroyer::kTemplate, BuildVevedDestroyer);
}

}  // namespace veved
