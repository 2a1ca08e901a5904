#pragma once
// The two popups that show a cosmetic won outside the shop, each a scene loaded on top that
// unloads itself: "FillBonusReward" (the water of a full bottle) and "DeepLinkReward" (the set a
// promotional notification granted). The opener writes the statics before the load; they are
// forgotten when the popup goes.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "framework/singleton.h"

namespace veved::popups {

class FillBonusRewardController : public brisvel::SceneSingleton<FillBonusRewardController> {
public:
    static inline std::string id;                  // the water to show and put on
    static inline std::function<void()> callback;  // run once when the popup closes

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::ui::Image> veved;  // tinted with the water's colour

    void Use();
    void Close();
    void Start() override;
    void OnDestroy() override;

private:
    bool closed_ = false;
};

class DeepLinkRewardController : public brisvel::SceneSingleton<DeepLinkRewardController> {
public:
    static inline std::string vevedId, glassId, pencilId, inkId;
    static inline std::function<void()> callback;
    // Told after the set is put on, so the home screen can show it (none: nothing to tell).
    static inline std::function<void()> onSetEquipped;

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::ui::Image> glass, face, veved, pencil;

    void Use();
    void Close();
    void Start() override;
    void OnDestroy() override;

private:
    bool closed_ = false;
};

// Registers "FillBonusReward" and "DeepLinkReward".
void RegisterFillBonusScenes();
// Forgets what the openers handed over (the fresh-run reset).
void ResetFillBonusPopups();

}  // namespace veved::popups
