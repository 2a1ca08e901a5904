/*
 * Senses water with circles and turns the wet count into a face, a fill share and a smile. Awake
 * gathers the references, Start applies the skin, and Update then runs FillCheck until isSmiling
 * is set; ResetState clears it and sensing resumes. statusDict carries the latest check to Volume.
 * The mood is not stored but read back by comparing the shown sprite with the skin's sprite names,
 * so those names and the face have to change together, as EquipGlass does.
 */
#include "simulation/items/glass.h"

#include <algorithm>
#include <span>

#include "economy/cosmetics/cosmetics.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "framework/spawner.h"
#include "simulation/items/json_record.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"

namespace veved::items {

using engine::GameObject;

namespace {

// A missing or null key means false. Any other type is refused instead of converted, so 1 or
// "true" throws.
bool ReadBool(const record::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw LevelFormatError(std::string("\"") + key + "\" is not a boolean");
    return it->get<bool>();
}

void PlaySound(const engine::AudioClipPtr& clip) {
    if (clip) brisvel::AudioManager::Instance()->Play(clip);
}

}  // namespace

Glass::Data Glass::ReadData(const std::string& text) {
    auto j = level_text::ParseData(text);
    Data d;
    d.manualSmile = ReadBool(j, "manualSmile");
    d.manualExcited = ReadBool(j, "manualExcited");
    d.disableTheme = ReadBool(j, "disableTheme");
    return d;
}

std::string Glass::WriteData(const Data& d) {
    return level_text::DumpData(record::Json{{"manualSmile", d.manualSmile},
                                             {"manualExcited", d.manualExcited},
                                             {"disableTheme", d.disableTheme}});
}

void Glass::Deserialize(const std::string& text) {
    if (text.empty()) return;  // keeps the template's values
    // ReadData returns a finished value or throws, so bad text leaves the earlier data whole.
    data = ReadData(text);
}

std::string Glass::Serialize() { return WriteData(data); }

void Glass::FindReferences() {
    GameObject* go = gameObject();
    if (!rb) rb = go->GetComponent<engine::Rigidbody>();
    if (!glass) glass = go->GetComponent<engine::SpriteRenderer>();
    // The search starts from the children, so a circle on the glass object itself is not taken as
    // a sensor.
    if (triggers.empty())
        for (GameObject* ch : go->children())
            for (auto* c : ch->GetComponentsInChildren<engine::CircleCollider>(true))
                triggers.emplace_back(c);
    auto child = [go](const char* name) { return go->Find(name); };
    if (!face)
        if (GameObject* f = child("Face")) face = f->GetComponent<engine::SpriteRenderer>();
    if (!faceOverrider)
        if (GameObject* f = child("FaceOverrider"))
            faceOverrider = f->GetComponent<engine::SpriteRenderer>();
    if (!particle) particle = child("Particle");
    if (!mouthMarker) mouthMarker = child("Mouth");
    if (vevedLayerMask == engine::LayerMask::Nothing())
        vevedLayerMask = engine::LayerMask::GetMask({VevedDrop::kLayer});
}

void Glass::Awake() {
    FindReferences();
    // Without circles "all of them wet" holds at once: the glass would smile on its first frame.
    if (triggers.empty())
        engine::Log::Error("Glass \"" + gameObject()->name +
                           "\" has no sensing circles: it can never fill.");
}

// First enabled: the level text has been read by now, so the data is the level's.
void Glass::Start() {
    statusDict.reserve(triggers.size());
    // FillCheck passes a span over this vector, and the span is as long as the vector. It must
    // have its size before the first check, or the query has no room to report a hit.
    colliders.assign(kMaxColliders, nullptr);
    // The skin goes first because ResetState shows faceSad, which UpdateTheme loads.
    if (!data.disableTheme) UpdateTheme();
    ResetState();
}

bool Glass::IsExcited() const {
    auto* f = face.Get();
    return f && !faceExcited.empty() && f->sprite == faceExcited;
}

float Glass::Volume() const {
    if (triggers.empty()) return 0;
    // With 3 of 12 circles wet this is 0.25. Once the glass smiles no further check runs, so the
    // value stays at that of the last one.
    return std::min(1.f, float(statusDict.size()) / float(triggers.size()));
}

void Glass::Update() {
    if (!isSmiling) FillCheck();
}

void Glass::FillCheck() {
    // Cleared on every check, so circles that were wet at different times do not add up.
    statusDict.clear();
    engine::QueryFilter filter;
    filter.layers = vevedLayerMask;
    filter.includeTriggers = false;
    for (auto& ref : triggers) {
        engine::CircleCollider* t = ref.Get();
        // A skipped circle still counts in triggers.size(), so a glass with a disabled circle does
        // not reach the full count.
        if (!t || !t->isActiveAndEnabled()) continue;
        int n = engine::Physics::OverlapCollider(*t, std::span(colliders), filter);
        if (n > 0) {
            // Keyed by circle: several drops on one circle count once.
            statusDict[t] = true;
            if (!data.manualExcited) ShowFace(faceExcited);
        }
    }
    if (!data.manualSmile && !triggers.empty() && statusDict.size() >= triggers.size())
        ForceSmile();
}

void Glass::ShowFace(const std::string& sprite) {
    if (auto* f = face.Get()) f->sprite = sprite;
}

void Glass::UpdateTheme() { EquipGlass(Cosmetics::GetUsedGlass()); }

void Glass::EquipGlass(const CosmeticGlass& skin) {
    // The mood has to be read before the new names are loaded below, as it is known only by
    // matching the shown sprite with the old ones. A face that matches neither name counts as sad.
    enum class Mood { Sad, Excited, Happy } mood = Mood::Sad;
    if (auto* f = face.Get()) {
        if (!faceHappy.empty() && f->sprite == faceHappy) mood = Mood::Happy;
        else if (!faceExcited.empty() && f->sprite == faceExcited) mood = Mood::Excited;
    }
    if (auto* g = glass.Get()) {
        g->sprite = skin.LoadGlassSprite();
        g->color = skin.color;
    }
    faceSad = skin.LoadFaceSadSprite();
    faceExcited = skin.LoadFaceExcitedSprite();
    faceHappy = skin.LoadFaceHappySprite();
    faceEating = skin.LoadFaceEatingSprites();
    fxIdle = skin.LoadFXIdle();
    fxHappy = skin.LoadFXHappy();
    ShowFace(mood == Mood::Happy ? faceHappy : mood == Mood::Excited ? faceExcited : faceSad);
    ResetFX();
}

void Glass::ResetState() {
    ShowFace(faceSad);
    if (auto* p = particle.Get()) p->SetActive(false);
    // Must come before ResetFX, which makes the happy effect again while isSmiling is true.
    isSmiling = false;
    ResetFX();
}

GameObject* Glass::MakeEffect(const std::string& path) {
    if (path.empty() || !engine::Templates::Exists(path)) return nullptr;
    GameObject* fx = engine::Templates::Instantiate(path, gameObject());
    if (fx) fx->SetLocalPosition({0, 0});
    return fx;
}

// Rebuilds the effects from the current paths. The happy one returns only while the glass smiles,
// so a skin changed during the smile brings its own.
void Glass::ResetFX() {
    GameObject::Destroy(fxIdleInstance.Get());
    GameObject::Destroy(fxHappyInstance.Get());
    fxIdleInstance = MakeEffect(fxIdle);
    fxHappyInstance = nullptr;
    if (isSmiling) fxHappyInstance = MakeEffect(fxHappy);
}

void Glass::SpawnParticles() {
    if (auto* p = particle.Get()) {
        // Off and on again, so that the object goes through an activation even when it was active
        // already.
        p->SetActive(false);
        p->SetActive(true);
    }
}

void Glass::ForceSmile() {
    ShowFace(faceHappy);
    SpawnParticles();
    // A second call keeps the effect that is there; the particles and the sound do start again.
    if (!fxHappyInstance) fxHappyInstance = MakeEffect(fxHappy);
    isSmiling = true;
    PlaySound(soundSmile);
    // The haptic tick (power kHapticPower) belongs to the services controller, still to come.
}

// Leaves isSmiling alone: on a smiling glass the face changes, but sensing stays off.
void Glass::ForceExcited() {
    ShowFace(faceExcited);
    if (auto* p = particle.Get()) p->SetActive(false);
}

void Glass::ForceEating() {
    if (!faceOverrider || faceEating.empty()) return;
    if (auto* f = face.Get()) f->SetEnabled(false);
    faceOverrider->SetEnabled(true);
    StartRoutine(Eating());
}

engine::Routine Glass::Eating() {
    if (soundMunch) PlaySound(soundMunch);
    // A skin with one eating frame chews with that one.
    const std::string first = faceEating[0];
    // One frame gives index min(1, 0) = 0, three give min(1, 2) = 1. Both names are copies, since
    // the skin may change while the routine waits.
    const std::string second = faceEating[std::min<size_t>(1, faceEating.size() - 1)];
    // Six rounds of two waits of 0.1 make 1.2 in all. The renderer is fetched again after each
    // wait because it may be gone by then.
    for (int i = 0; i < 6; ++i) {
        if (auto* o = faceOverrider.Get()) o->sprite = first;
        co_await engine::Wait::For(0.1f);
        if (auto* o = faceOverrider.Get()) o->sprite = second;
        co_await engine::Wait::For(0.1f);
    }
    if (auto* f = face.Get()) f->SetEnabled(true);
    if (auto* o = faceOverrider.Get()) o->SetEnabled(false);
}

void Glass::FillWithVeved() {
    auto* spawner = brisvel::Spawner::Instance();
    if (!spawner) return;
    for (auto& ref : triggers) {
        engine::CircleCollider* t = ref.Get();
        if (!t) continue;
        GameObject* drop = spawner->Spawn(VevedDrop::kPoolId);
        // A failed spawn ends the filling; drops placed so far stay.
        if (!drop) return;
        drop->SetParent(Pipe::VevedContainer());
        // The offset is in the circle's own space, so it is transformed to a world position.
        drop->SetPosition(t->gameObject()->TransformPoint(t->offset()));
    }
}

}  // namespace veved::items
