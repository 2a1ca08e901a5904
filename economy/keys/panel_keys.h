#pragma once
// The key strip of the main level screen: three slots, full or empty by the stored count. Its
// slots grow in one after another once the overlay home screen gives way to the level, and only
// after a first key has been shown in a level.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "framework/screen_kit.h"
#include "framework/singleton.h"

namespace veved {

class PanelKeys : public brisvel::SceneSingleton<PanelKeys> {
public:
    std::vector<engine::Ref<engine::ui::Image>> keys;
    std::string keyCollected = "Art/UI/Key_filled.svg";
    std::string keyEmpty = "Art/UI/Key_empty.svg";
    engine::AudioClipPtr sfxCollected;

    void UpdateUI();
    void PlayIntroAnimation();
    void SetKeyCollected(engine::ui::Image* image, bool isCollected);

    void Start() override;

private:
    engine::Routine Intro();
};

// A strip of three slots centred at pos from the anchor point of parent.
PanelKeys* BuildPanelKeys(brisvel::kit::Parent parent, engine::Vec2 anchor, engine::Vec2 pos);
// Points the level's keys at the strip on the screen.
void InstallKeyStrip();

}  // namespace veved
