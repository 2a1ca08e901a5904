/*
 * Pours pooled drops from a pipe and keeps them under one shared parent. The level text fills
 * data; Start then turns it into a direction and a countdown, and once Open has been called Update
 * builds up time and hands over to Pour when a drop is due. The countdown is a field of its own,
 * so pouring leaves the record that Serialize writes unchanged. The container is static, so
 * ClearWaters collects the drops of all pipes at once.
 */
#include "simulation/items/pipe.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "framework/secure_prefs.h"
#include "framework/spawner.h"
#include "simulation/items/json_record.h"
#include "simulation/items/veved_drop.h"

namespace veved::items {

using engine::GameObject;
using engine::Vec2;

namespace {

struct DirectionRow {
    float angle;
    bool vertical;  // which look is switched on
    float lookRotation;
    Vec2 vector;  // up turned by angle, exact
};
// Indexed by the value of Direction, so the rows must keep the enum's order. The vectors are
// written out because turning (0, 1) by 270 degrees with sine and cosine could leave a y slightly
// off 0.
constexpr DirectionRow kRows[4] = {
    {0, true, 180, {0, 1}},     // Top
    {270, false, 0, {1, 0}},    // Right
    {180, true, 0, {0, -1}},    // Bottom
    {90, false, 180, {-1, 0}},  // Left
};

int32_t ReadInt(const record::Json& j, const char* key) {
    return record::Int(j, key, INT32_MIN, INT32_MAX);
}

// The services controller keeps this setting; the store is where it lives.
bool SfxMuted() {
    return brisvel::SecurePrefs::IsInitialized() && brisvel::SecurePrefs::GetBool("mute_sfx");
}

}  // namespace

GameObject* Pipe::VevedContainer() {
    if (GameObject* c = vevedContainer.Get()) return c;
    vevedContainer =
        GameObject::Create(kContainerName, nullptr, engine::SceneManager::ActiveScene());
    return vevedContainer.Get();
}

void Pipe::ClearWaters() {
    GameObject* c = vevedContainer.Get();
    if (!c) return;
    auto* spawner = brisvel::Spawner::Instance();
    while (c->childCount() > 0) {
        GameObject* drop = c->child(0);
        // Detaching first shortens the child list, so the loop ends even when the drop is already
        // destroyed and is not handed to the spawner.
        drop->SetParent(nullptr);
        if (spawner && !drop->IsDestroyed()) spawner->UnSpawn(drop);
        // Without a spawner there is no pool to go back to: the drop goes with its scene, but
        // it must stop counting as water now.
        else if (!spawner) GameObject::Destroy(drop);
    }
}

Pipe::Data Pipe::ReadData(const std::string& text) {
    auto j = level_text::ParseData(text);
    Data d;
    // Not range checked here: a value outside 0 to 3 is kept, and UpdatePipeData has a branch for
    // it.
    d.direction = Direction(ReadInt(j, "direction"));
    d.velocity = record::Float(j, "velocity", level_text::kMaxSpeed);
    d.spawnRadius = record::Float(j, "spawnRadius", level_text::kMaxSize);
    d.vevedInterval = record::Float(j, "vevedInterval");
    d.vevedCount = ReadInt(j, "vevedCount");
    return d;
}

std::string Pipe::WriteData(const Data& d) {
    return level_text::DumpData(record::Json{{"direction", int32_t(d.direction)},
                                             {"velocity", record::Num(d.velocity)},
                                             {"spawnRadius", record::Num(d.spawnRadius)},
                                             {"vevedInterval", record::Num(d.vevedInterval)},
                                             {"vevedCount", d.vevedCount}});
}

void Pipe::Deserialize(const std::string& text) { data = ReadData(text); }
std::string Pipe::Serialize() { return WriteData(data); }

void Pipe::Awake() {
    VevedContainer();
    if (!audioSource) audioSource = gameObject()->GetComponent<engine::AudioSource>();
}

// First enabled: the level text has been read by now, so the data is the level's.
void Pipe::Start() {
    UpdatePipeData();
    vevedCount = data.vevedCount;
}

void Pipe::UpdatePipeData() {
    if (auto* h = pipeHorizontal.Get()) h->SetActive(false);
    if (auto* v = pipeVertical.Get()) v->SetActive(false);
    int d = int(data.direction);
    if (d >= 0 && d < 4) {
        const DirectionRow& row = kRows[d];
        directionAngle = row.angle;
        if (GameObject* look = (row.vertical ? pipeVertical : pipeHorizontal).Get()) {
            look->SetActive(true);
            look->SetLocalRotation(row.lookRotation);
        }
        directionVector = row.vector;
    } else {
        // With no matching row both looks stay off and the vector follows whatever directionAngle
        // already holds: 0 gives straight up.
        directionVector = Vec2{0, 1}.Rotated(directionAngle);
    }
}

float Pipe::Random(float lo, float hi) {
    if (!seeded_) {
        // Seeded by where the pipe stands, so a level plays the same every time.
        Vec2 p = gameObject()->position();
        rng_.seed(uint32_t(std::lround(p.x * 1000)) * 73856093u ^
                  uint32_t(std::lround(p.y * 1000)) * 19349663u);
        seeded_ = true;
    }
    // An empty range, such as the one from a spawnRadius of 0, returns lo without a draw.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void Pipe::Update() {
    if (!isOpened) return;
    // Stops at 0 but lets -1 through; the pouring sound ends with the last drop too.
    if (vevedCount <= 0 && vevedCount != -1) return;
    float dt = engine::Time::deltaTime();
    interval += dt;
    if (interval >= data.vevedInterval) Pour();
    soundInterval += dt;
    if (soundInterval >= kSoundInterval) {
        if (!SfxMuted())
            if (auto* s = audioSource.Get()) {
                s->SetPitch(Random(0.8f, 1.2f));
                s->Play();
            }
        soundInterval -= kSoundInterval;
    }
}

void Pipe::Pour() {
    if (VevedDrop::Count() >= VevedDrop::kMaxInPlay) return;  // the next frame may have room
    auto* spawner = brisvel::Spawner::Instance();
    GameObject* drop = spawner ? spawner->Spawn(VevedDrop::kPoolId) : nullptr;
    if (!drop) {
        if (!warnedNoPool_)
            engine::Log::Error("Pipe: no drop to pour (the pool \"drop\" is missing).");
        warnedNoPool_ = true;
        return;
    }
    drop->SetParent(VevedContainer());
    float dx = Random(-data.spawnRadius, data.spawnRadius);
    float dy = Random(-data.spawnRadius, data.spawnRadius);
    drop->SetPosition(gameObject()->position() + Vec2{dx, dy});
    if (auto* rb = drop->GetComponent<engine::Rigidbody>())
        rb->SetVelocity(directionVector * data.velocity);
    // Subtracting keeps the overshoot: with a vevedInterval of 0.25, a total of 0.27 leaves 0.02
    // towards the next drop. The early returns above leave the time untouched, so Pour is tried
    // again on the next open frame.
    interval -= data.vevedInterval;
    if (vevedCount > 0) --vevedCount;
}

}  // namespace veved::items
