/*
 * Builds the drawing's game objects in code. Each builder receives an object, adds its components
 * and wires the references between them; registering ties a builder to a template name, and
 * nothing is built until that name is instantiated. The pools listed in DrawingSpawnInfo name
 * three of the same templates. The draw controller's builder instantiates the pencil by name, so
 * the pencil has to be registered by the time a controller is built.
 */
#include "simulation/drawing/drawing_templates.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/drawing/hint.h"
#include "simulation/drawing/line.h"
#include "simulation/drawing/pencil_animator.h"
#include "simulation/drawing/rainbow_controller.h"
#include "simulation/drawing/shine_controller.h"

namespace veved {

using engine::Color;
using engine::GameObject;

namespace {

// Shared by the finished, hint, live and refused lines. The orders in use on the "Line" layer are
// -1 for the hint, 0 for finished lines, 1 for the live and refused lines and 2 for sparkles, so a
// new kind of line has to be placed among these.
engine::LineRenderer* AddLine(GameObject& go, bool worldSpace, float width, int order) {
    auto* lr = go.AddComponent<engine::LineRenderer>();
    lr->useWorldSpace = worldSpace;
    lr->SetWidth(width, width);
    lr->numCapVertices = 4;
    lr->numCornerVertices = 2;
    lr->sortingLayerName = "Line";
    lr->sortingOrder = order;
    return lr;
}

void BuildLine(GameObject& root) {
    root.layer = engine::Layers::kDefault;
    auto* rb = root.AddComponent<engine::Rigidbody>();
    // Starts outside the simulation, so a line fresh from the template does not fall before it is
    // switched on.
    rb->SetSimulated(false);
    // Points are in the object's own space, so the drawn stroke moves and turns with its body.
    auto* lr = AddLine(root, false, kLineWidth, 0);
    auto* rainbow = root.AddComponent<RainbowController>();
    rainbow->lineRenderer = lr;
    auto* line = root.AddComponent<Line>();
    line->rb = rb;
    line->lineRenderer = lr;
}

void BuildCollider(GameObject& root) {
    // On a layer the stroke test sees, so later strokes cannot cross earlier lines.
    root.layer = engine::Layers::kDefault;
    auto* box = root.AddComponent<engine::BoxCollider>();
    // Starts switched off, the same state in which Line::ClearColliders hands a used collider
    // back, so new and reused ones look alike to the next stroke.
    box->SetEnabled(false);
}

void BuildShine(GameObject& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->sprite = "Art/Drawing/Shine.svg";
    ps->shape = engine::ParticleSystem::Shape::Box;
    // Sparks already in the air stay where they were born while ShineController moves the emitter
    // along with its segment.
    ps->simulationSpace = engine::ParticleSystem::Space::World;
    ps->rateOverTime = 1;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.05f, 0.2f};
    ps->startSize = {0.1f, 0.22f};
    ps->startRotation = {0, 90};
    ps->spreadAngle = 180;
    // A spark swells from a fifth of its size to full size at 30% of its life, then shrinks to
    // nothing, so it does not vanish abruptly.
    ps->sizeOverLifetime = engine::Curve{{{0, 0.2f}, {0.3f, 1}, {1, 0}}};
    ps->maxParticles = 60;
    ps->sortingLayerName = "Line";
    ps->sortingOrder = 2;
}

void BuildHint(GameObject& root) {
    root.tag = Hint::kTag;
    // Strokes may begin on a hint; the stroke test still sees it.
    root.layer = engine::Layers::kIgnoreRaycast;
    // A quarter wider than ink (0.2 against 0.16) and one order below it, so a stroke drawn over
    // the hint leaves a rim of it showing.
    auto* lr = AddLine(root, false, kLineWidth * 1.25f, -1);
    // A soft slate ghost: visible on the pale level backdrop without looking like real ink.
    lr->colorGradient = engine::Gradient::Solid({0.45f, 0.55f, 0.7f, 0.35f});
    auto* box = root.AddComponent<engine::BoxCollider>();
    // A trigger reports overlaps without pushing bodies, so lines fall through the hint.
    box->SetTrigger(true);
    auto* hint = root.AddComponent<Hint>();
    hint->lineRenderer = lr;
    hint->boxCollider = box;
}

void BuildPencil(GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "Art/Drawing/Pencil.svg";
    sprite->size = {1.6f, 1.6f};
    // Fully transparent at first; the pencil stays unseen until its colour is changed.
    sprite->color = Color::Clear();
    sprite->sortingLayerName = "Effects";
    auto* audio = root.AddComponent<engine::AudioSource>();
    audio->clip = engine::Audio::LoadClip("pencil");
    audio->loop = true;
    audio->playOnAwake = true;
    // The loop plays from the start but silently, so the sound is brought in by volume alone.
    audio->SetVolume(0);
    root.AddComponent<PencilAnimator>();
}

void BuildDrawController(GameObject& root) {
    // Unlike a finished line, the live and refused lines take world coordinates, so the
    // controller's own position does not shift them.
    auto* live = AddLine(root, true, kLineWidth, 1);
    auto* rainbow = root.AddComponent<RainbowController>();
    rainbow->lineRenderer = live;

    auto* refusedObj = GameObject::Create("Refused", &root);
    auto* refused = AddLine(*refusedObj, true, kLineWidth, 1);
    refused->colorGradient = engine::Gradient::Solid({1, 1, 1, kRefusedAlpha});

    GameObject* pencilObj = engine::Templates::Instantiate(drawing_templates::kPencil, &root);

    GameObject::Create("Shine Controller", &root)->AddComponent<ShineController>();

    auto* dc = root.AddComponent<DrawController>();
    dc->lineRenderer = live;
    dc->invalidLineRenderer = refused;
    dc->hintPrefab = drawing_templates::kHint;
    dc->inkRainbowGradient = RainbowGradient();
    // Without a pencil the three references stay empty and the rest of the controller is still
    // wired.
    if (pencilObj) {
        dc->pencil = pencilObj->GetComponent<engine::SpriteRenderer>();
        dc->pencilAudioSource = pencilObj->GetComponent<engine::AudioSource>();
        dc->pencilAnimator = pencilObj->GetComponent<PencilAnimator>();
    }
}

}  // namespace

engine::Gradient RainbowGradient() {
    const char* hex[] = {"#FF4D5E", "#FF9F40", "#FFE14D", "#5BD67A", "#4DA6FF", "#9B6BFF"};
    std::vector<engine::GradientColorKey> keys;
    // The six colours sit at 0, 1/6 and so on up to 5/6; the first colour comes again at 1, which
    // makes the two ends match and gives RainbowController the edge keys it needs.
    for (int i = 0; i < 6; ++i) keys.push_back({Color::FromHex(hex[i]), float(i) / 6});
    keys.push_back({Color::FromHex(hex[0]), 1});
    return engine::Gradient(keys, {{1, 0}, {1, 1}});
}

std::vector<brisvel::Spawner::SpawnInfo> DrawingSpawnInfo() {
    // The ids come from the classes that own them, so the id ShineController::Spawn asks for and
    // the one listed here stay the same.
    return {{Line::kPoolId, drawing_templates::kLine, 20},
            {Line::kColliderPoolId, drawing_templates::kCollider, 400},
            {ShineController::kPoolId, drawing_templates::kShine, 50}};
}

void RegisterDrawingTemplates() {
    namespace T = drawing_templates;
    engine::Templates::Register(T::kLine, BuildLine);
    engine::Templates::Register(T::kCollider, BuildCollider);
    engine::Templates::Register(T::kShine, BuildShine);
    engine::Templates::Register(T::kHint, BuildHint);
    engine::Templates::Register(T::kPencil, BuildPencil);
    engine::Templates::Register(T::kDrawController, BuildDrawController);
}

}  // namespace veved
