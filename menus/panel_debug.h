#pragma once
// Testing controls for levels, built only into development builds (VEVED_DEV_PANEL): solve or
// leave the level being played, replay it with other remote variables, open the cosmetics
// browser. The game never shows the panel; F2 on a level screen does.
#include <SDL2/SDL_keycode.h>

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

#ifndef VEVED_DEV_PANEL
#define VEVED_DEV_PANEL 0
#endif

namespace veved::flows {
class MainFlowView;
}

namespace veved {

class PanelDebug : public engine::Component {
public:
    // Not the space bar: that takes a thumbnail in development builds.
    static constexpr int kOpenKey = SDLK_F2;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SkipLevel();
    void ChangeVariant(const std::string& variant);
    void OpenCosmeticBrowser();

private:
    bool checkPending_ = false;  // the first activation's look at the level screen
};

#if VEVED_DEV_PANEL
// The panel "PanelDebug" under root, its buttons bound to the panel and to view's switches.
void BuildPanelDebug(engine::GameObject& root, flows::MainFlowView* view);
#endif

}  // namespace veved
