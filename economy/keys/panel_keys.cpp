/*
 * Shows the stored key count as a strip of slots and links it to the keys in the level. The level
 * reaches the strip through static callbacks that look up the current instance on every call, so
 * they can be installed before a strip exists and outlive one. A landing key changes only its
 * slot's picture; the stored count is read here but never written.
 */
#include "economy/keys/panel_keys.h"

#include "app/app_controller.h"
#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "framework/audio_manager.h"
#include "framework/secure_prefs.h"
#include "simulation/items/key.h"

namespace veved {

namespace kit = brisvel::kit;
namespace tw = engine::tween;
using brisvel::SecurePrefs;

namespace {

constexpr engine::Vec2 kSlotSize{46, 46};
constexpr float kSlotStep = 52;

// Before the store is ready this reads as no keys, so the strip shows empty slots.
int32_t HeldKeys() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetInt(AppController::NewMenuCollectedKeys)
                                        : 0;
}

}  // namespace

void PanelKeys::Start() { UpdateUI(); }

void PanelKeys::UpdateUI() {
    const int32_t held = HeldKeys();
    // With 2 held, slots 0 and 1 are full and slot 2 is empty; a count above the number of slots
    // simply fills them all.
    for (size_t i = 0; i < keys.size(); ++i)
        if (auto* img = keys[i].Get()) img->sprite = int32_t(i) < held ? keyCollected : keyEmpty;
}

void PanelKeys::PlayIntroAnimation() { StartRoutine(Intro()); }

engine::Routine PanelKeys::Intro() {
    // The slots are shrunk before the feature check, so while the feature is locked the strip
    // stays invisible.
    for (auto& k : keys)
        if (auto* img = k.Get()) img->gameObject()->SetLocalScale({0, 0});
    if (!SecurePrefs::IsInitialized() ||
        !SecurePrefs::GetBool(AppController::NewMenuKeyFeatureUnlocked))
        co_return;
    for (size_t i = 0; i < keys.size(); ++i) {
        // No wait precedes the first slot: three slots start at 0, 0.2 and 0.4 s and, at 0.3 s
        // each, overlap slightly.
        if (i > 0) co_await engine::Wait::For(0.2f);
        if (auto* img = keys[i].Get())
            tw::Scale(img->gameObject(), 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
    }
}

void PanelKeys::SetKeyCollected(engine::ui::Image* image, bool isCollected) {
    if (!image) return;
    if (!isCollected) {
        image->sprite = keyEmpty;
        return;
    }
    image->sprite = keyCollected;
    // A key may land before the intro has grown its slot.
    image->gameObject()->SetLocalScale({1, 1});
    tw::PunchScale(image->gameObject(), {0.1f, 0.1f}, 0.2f, 10, 1);
    if (sfxCollected)
        if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(sfxCollected);
}

PanelKeys* BuildPanelKeys(kit::Parent parent, engine::Vec2 anchor, engine::Vec2 pos) {
    auto* strip = kit::Place("PanelKeys", parent, anchor, pos, {kSlotStep * 3, kSlotSize.y});
    auto* panel = strip->gameObject()->AddComponent<PanelKeys>();
    for (int i = 0; i < items::Key::kMaxKeys; ++i) {
        // Offsets of -52, 0 and 52 centre the strip, which holds for exactly three slots.
        auto* slot = kit::Place("Key" + std::to_string(i), strip, kit::anchor::kCenter,
                                {kSlotStep * float(i - 1), 0}, kSlotSize);
        panel->keys.emplace_back(kit::Picture(slot, panel->keyEmpty));
    }
    panel->sfxCollected = engine::Audio::LoadClip("star");
    return panel;
}

void InstallKeyStrip() {
    items::Key::stripLive = [] { return PanelKeys::Instance() != nullptr; };
    items::Key::slotTarget = [](int32_t slot) -> std::optional<engine::Vec2> {
        auto* strip = PanelKeys::Instance();
        if (!strip || slot < 0 || size_t(slot) >= strip->keys.size()) return std::nullopt;
        auto* img = strip->keys[size_t(slot)].Get();
        auto* rt = img ? img->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
        auto* cam = engine::Camera::main();
        // No target is a normal answer while the strip, slot or camera is absent, so the caller
        // must handle it.
        if (!rt || !cam) return std::nullopt;
        const auto c = rt->ScreenCorners();
        // The midpoint of two opposite corners is the slot's centre even while its scale is still
        // zero.
        return cam->ScreenToWorldPoint((c[0] + c[2]) * 0.5f);
    };
    items::Key::onLanded = [](int32_t slot) {
        auto* strip = PanelKeys::Instance();
        // The slot is checked again on landing because the strip may have gone while the key was
        // in flight.
        if (strip && slot >= 0 && size_t(slot) < strip->keys.size())
            strip->SetKeyCollected(strip->keys[size_t(slot)].Get(), true);
    };
}

}  // namespace veved
