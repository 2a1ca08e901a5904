#pragma once
// The small popups around a main level's result, each a scene loaded on top that unloads
// itself: the third-star offer, the answer preview, the bonus-level offer, the coins offer, the
// rating popup, and the tutorial popup that the tutorial scenes carry.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas_group.h"
#include "framework/singleton.h"

namespace veved::popups {

// "CompleteStars": an advert for the level's third star. Tells its callback once whether the
// advert was watched.
class CompleteStarsController : public brisvel::SceneSingleton<CompleteStarsController> {
public:
    std::function<void(bool watched)> callback;
    bool watched = false;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> star1, star2, star3, titleText, buttonWatchVideo, buttonSkip;

    void SetCallback(std::function<void(bool)> cb) { callback = std::move(cb); }
    void WatchVideo();
    void Back();
    void Start() override;
    void Update() override;

private:
    engine::Routine Intro();
    bool reported_ = false;
};

// "PreviewAnswer": the skip button appears after skipDelay; only a skip ends it.
class PreviewAnswerController : public brisvel::SceneSingleton<PreviewAnswerController> {
public:
    std::function<void(bool)> callback;
    engine::Ref<engine::GameObject> content, buttonSkip;
    float skipDelay = 0.5f;

    void SetCallback(std::function<void(bool)> cb) { callback = std::move(cb); }
    void Skip();
    void ShowMe() {}
    void Start() override;

private:
    engine::Routine Intro();
};

// "Review": the rating popup. Four or five stars open the game's page in the app store (the
// setting "store_page_url"); fewer thank the player.
class ReviewController : public brisvel::SceneSingleton<ReviewController> {
public:
    static constexpr const char* kStorePageSetting = "store_page_url";
    static constexpr const char* kStorePageDefault = "https://play.example.com/store/veved";
    engine::Ref<engine::GameObject> window;
    void OnClick(int star);
    void Close();
    void Start() override;
    void Update() override;
};

// The tutorial popup: touches are swallowed until its skip button shows. Leaving early lifts
// that lock too, so a back press in the first moments cannot leave the game without input.
class TutorialController : public engine::Component {
public:
    engine::Ref<engine::GameObject> content, buttonSkip;
    float skipDelay = 0.5f;
    std::string sceneName;  // the scene that holds this popup
    void Skip();
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool lockPending() const { return lockPending_; }

private:
    engine::Routine Intro();
    bool lockPending_ = false;
};

// "BonusLevelOffer": an advert for the first bonus level without stars.
class BonusLevelOfferController : public brisvel::SceneSingleton<BonusLevelOfferController> {
public:
    engine::Ref<engine::GameObject> window;
    void Play();
    void Close();
    void Start() override;
    // The first bonus level without stars (n + 1 when all n have some; 1 when there are none).
    static int64_t FirstUnplayedBonusLevel();

private:
    bool started_ = false;
};

// "NotEnoughCoins": 100 coins for an advert, or the shop.
class NotEnoughCoinsController : public brisvel::SceneSingleton<NotEnoughCoinsController> {
public:
    static constexpr int64_t kCoins = 100;
    std::function<void()> callback;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> titleText, buttonWatchVideo, buttonShop;
    void SetCallback(std::function<void()> cb) { callback = std::move(cb); }
    void WatchVideo();
    void GotoShop();
    void Back();
    void Start() override;

private:
    engine::Routine Intro();
};

// Registers the popup scenes above and "TutorialStars".
void RegisterPopupScenes();

}  // namespace veved::popups
