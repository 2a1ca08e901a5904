/*
 * Shows a localized line and hides its object when the first stroke begins. Start subscribes to
 * the draw controller, and the subscription ends on that stroke or on destruction, whichever comes
 * first.
 */
#include "simulation/items/tutorial_mooncake.h"

#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "framework/localization.h"
#include "simulation/drawing/draw_controller.h"

namespace veved::items {

namespace {
constexpr float kTextHeight = 0.42f;
}

void TutorialMooncake1::Start() {
    if (!text) text = gameObject()->GetComponentInChildren<WorldText>();
    if (auto* t = text.Get()) t->text = brisvel::Localization::GetText("mooncake2019_tutorial");
    auto* dc = DrawController::Instance();
    // Without a controller the text is still set, but nothing will hide it.
    if (!dc) return;
    // The callback holds a handle, not a bare this, and checks it in case the item is gone.
    engine::Ref<TutorialMooncake1> self(this);
    listener_ = dc->onDrawBegin.Add([self] {
        auto* tutorial = self.Get();
        if (!tutorial) return;
        tutorial->StopListening();
        tutorial->gameObject()->SetActive(false);
    });
    listening_ = true;
}

void TutorialMooncake1::StopListening() {
    if (!listening_) return;
    // Cleared first, so the later call from OnDestroy does nothing after a stroke has already
    // unsubscribed.
    listening_ = false;
    if (auto* dc = DrawController::Instance()) dc->onDrawBegin.Remove(listener_);
}

void TutorialMooncake1::OnDestroy() { StopListening(); }

void RegisterTutorialMooncakeTemplate() {
    engine::Templates::Register(TutorialMooncake1::kTemplate, [](engine::GameObject& go) {
        auto* item = go.AddComponent<TutorialMooncake1>();
        auto* label = engine::GameObject::Create("Text", &go);
        auto* text = label->AddComponent<WorldText>();
        text->height = kTextHeight;
        text->sortingLayerName = "Obstacles";
        text->sortingOrder = 10;
        item->text = text;
    });
}

}  // namespace veved::items
