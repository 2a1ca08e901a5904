#include "modes/views/main_flow_view.h"

#include <cmath>
#include <fmt/format.h>

#include "app/app_controller.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace veved::flows {

using engine::Vec2;
using engine::ui::CreateRect;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

namespace {

constexpr engine::Color kInkColor{0.18f, 0.23f, 0.34f, 1};

int64_t Level() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

}  // namespace

std::string MainFlowView::InkPercent(float budget, float used) {
    if (!(budget > 0)) return "0%";
    const float left = std::max(budget - used, 0.0f);
    return fmt::format("{}%", int(std::nearbyint(left / budget * 100)));
}

void MainFlowView::Initialize() {
    if (auto* p = panelGame.Get()) p->SetActive(true);
    if (auto* p = panelResult.Get()) p->SetActive(false);
    if (auto* t = levelText.Get()) t->text = std::to_string(Level());
    if (auto* t = resultLevelText.Get())
        t->text = brisvel::Localization::GetText("level_title", {{"0", std::to_string(Level())}});
}

void MainFlowView::Update() {
    auto* gc = GameController::Instance();
    if (gc && gc->IsCompleted()) return;
    auto* level = LevelController::Instance();
    auto* meta = level ? level->Metadata() : nullptr;
    auto* dc = DrawController::Instance();
    if (meta) {
        const float budget = meta->data.ink;
        const float used = dc ? dc->InkUsed() : 0.0f;
        if (auto* i = ink.Get()) i->fillAmount = budget > 0 ? std::max(budget - used, 0.0f) / budget : 0;
        if (auto* t = inkText.Get()) t->text = InkPercent(budget, used);
    }
    const int stars = level && level->Flow() ? level->Flow()->GetStarReceived() : 0;
    for (size_t i = 0; i < inkStars.size(); ++i)
        if (auto* s = inkStars[i].Get()) s->gameObject()->SetActive(int(i) < stars);
}

void MainFlowView::Retry() {
    retryCount += 1;
    BaseFlowView::Retry();
}

void MainFlowView::OnCompleted() { StartRoutine(NextLevel()); }

engine::Routine MainFlowView::NextLevel() {
    auto* level = LevelController::Instance();
    const int stars = level && level->Flow() ? level->Flow()->GetStarReceived() : 0;
    if (auto* p = panelGame.Get()) p->SetActive(false);
    if (auto* p = panelResult.Get()) p->SetActive(true);
    for (size_t i = 0; i < resultStars.size(); ++i)
        if (auto* s = resultStars[i].Get()) s->gameObject()->SetActive(int(i) < stars);
    ResetRetryCounter();

    const int64_t done = Level();
    auto* app = AppController::Instance();
    const int64_t count = app ? app->LevelCount() : 0;
    // After the last level the game stays on it.
    const int64_t next = count > 0 ? std::min(done + 1, count) : done + 1;
    AppController::ChooseLevel(next);

    co_await engine::Wait::For(kResultDelay);
    Steps().disableInput();
    PanelFade::Show([next] {
        Steps().enableInput();
        Steps().clearSpawnedObjects();
        GameController::showHintOnRetry = false;
        if (auto* home = MainController::Instance()) home->ReloadGameScene("main", next);
    });
}

namespace {

RectTransform* Place(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* rt = CreateRect(name, parent, size);
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = pos;
    return rt;
}

Image* Picture(RectTransform* rt, const char* sprite) {
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    return img;
}

Text* Label(RectTransform* rt, float size, bool bold) {
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->fontSize = size;
    t->bold = bold;
    t->color = kInkColor;
    t->raycastTarget = false;
    return t;
}

engine::ui::Button* MakeButton(const char* name, engine::GameObject* parent, Vec2 anchor, Vec2 pos,
                               const char* sprite) {
    auto* rt = Place(name, parent, anchor, pos, {150, 150});
    Picture(rt, sprite);
    return rt->gameObject()->AddComponent<engine::ui::Button>();
}

void BuildMainView(engine::GameObject& root) {
    auto* canvas = root.AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 10;
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0.5f;
    auto* view = root.AddComponent<MainFlowView>();
    engine::Ref<MainFlowView> ref(view);

    auto* game = CreateRect("PanelGame", &root);
    game->Stretch();
    view->panelGame = game->gameObject();

    auto* home = MakeButton("ButtonHome", game->gameObject(), {0, 1}, {110, -110},
                            "Art/UI/Button_home.svg");
    home->onClick.Add([ref] {
        if (auto* v = ref.Get()) v->Home();
    });
    view->buttonHome = home->gameObject();
    auto* retry = MakeButton("ButtonRetry", game->gameObject(), {1, 1}, {-110, -110},
                             "Art/UI/Button_retry.svg");
    retry->onClick.Add([ref] {
        if (auto* v = ref.Get()) v->Retry();
    });
    view->buttonRetry = retry->gameObject();

    view->levelText = Label(Place("LevelText", game->gameObject(), {0.5f, 1}, {0, -100}, {400, 130}),
                            96, true);

    // The ink gauge: a frame, its fill, the percentage and a star mark over each third.
    auto* panelInk = Place("PanelInk", game->gameObject(), {0.5f, 1}, {-40, -235}, {560, 68});
    auto* frame = panelInk->gameObject()->AddComponent<Image>();
    frame->sprite = "Art/UI/InkBar_frame.svg";
    frame->raycastTarget = false;
    auto* fillRt = CreateRect("Fill", panelInk->gameObject());
    fillRt->Stretch();
    fillRt->sizeDelta = {-30, -30};
    auto* fill = fillRt->gameObject()->AddComponent<Image>();
    fill->sprite = "Art/UI/InkBar_fill.svg";
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->raycastTarget = false;
    view->ink = fill;
    view->inkText = Label(Place("InkText", panelInk->gameObject(), {1, 0.5f}, {90, 0}, {160, 70}), 48,
                          true);
    for (int i = 0; i < 3; ++i) {
        const float x = -280 + 560 * (0.33f + 0.335f * float(i));
        auto* star = Picture(Place("InkStar", panelInk->gameObject(), {0, 0.5f}, {x + 280, 48}, {56, 56}),
                             "Art/UI/Star_filled.svg");
        star->raycastTarget = false;
        view->inkStars.emplace_back(star);
    }

    // Shown when the level is won, before the next one.
    auto* result = Place("PanelResult", &root, {0.5f, 0.5f}, {0, 120}, {820, 480});
    Picture(result, "Art/UI/Panel.svg")->preserveAspect = false;
    view->panelResult = result->gameObject();
    view->resultLevelText =
        Label(Place("ResultTitle", result->gameObject(), {0.5f, 1}, {0, -95}, {700, 120}), 80, true);
    for (int i = 0; i < 3; ++i) {
        Vec2 at{-220 + 220 * float(i), -40 + (i == 1 ? 30.f : 0.f)};
        auto* slot = Place("Star", result->gameObject(), {0.5f, 0.5f}, at, {170, 170});
        Picture(slot, "Art/UI/Star_empty.svg")->raycastTarget = false;
        auto* filled = CreateRect("Filled", slot->gameObject(), {170, 170});
        filled->Stretch();
        auto* img = Picture(filled, "Art/UI/Star_filled.svg");
        img->raycastTarget = false;
        view->resultStars.emplace_back(img);
    }
    result->gameObject()->SetActive(false);
}

}  // namespace

void RegisterMainViewTemplate() { engine::Templates::Register(MainFlowView::kTemplate, BuildMainView); }

}  // namespace veved::flows
