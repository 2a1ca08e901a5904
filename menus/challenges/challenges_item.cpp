/*
 * Builds the cards of the challenge grid and sets what each one shows. BuildCard lays out a card's
 * button, its six faces and its badge dots, and stores references to them in the component. Init
 * then shows the one face that fits the state it is given, and OnClick clears the new-level marks
 * before it passes the card to onTap. Init shows nothing on a card whose references were not
 * filled, so a card has to come from the registered template first.
 */
#include "menus/challenges/challenges_item.h"

#include "app/app_controller.h"
#include "engine/core/templates.h"
#include "framework/extensions.h"
#include "framework/localization.h"
#include "framework/screen_kit.h"

namespace veved {

namespace kit = brisvel::kit;
namespace style = brisvel::style;
using brisvel::Localization;

namespace {
void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* go = o.Get()) go->SetActive(on);
}
}  // namespace

// Can run again on the same card, because all six faces are hidden before one is shown. The coin
// balance is read here and not watched, so a card keeps its short-of-coins face until the next
// Init even if the player earns enough meanwhile.
void ChallengesItem::Init(int32_t n, int64_t mainLevelRequired, State state, int64_t p) {
    level = n;
    price = p;
    SetText(levelText, std::to_string(n));
    CurrentState = state;
    const bool fresh = AppController::IsChallengeLevelBadgeEnabled(n);
    Show(badge, fresh);
    Show(panelNoCoinsBadge, fresh);
    for (auto* panel : {&panelLocked, &panelUnlocked, &panelNoCoins, &panelPlayable, &panelFailed,
                        &panelCompleted})
        Show(*panel, false);
    const std::string reward =
        brisvel::Extensions::Format(AppController::CalculateChallengeLevelReward(n));
    switch (state) {
        case State::Locked:
            Show(panelLocked, true);
            SetText(panelLockedText,
                    Localization::GetText("challenge_card_locked",
                                          {{"0", std::to_string(mainLevelRequired)}}));
            break;
        case State::Unlocked: {
            auto* app = AppController::Instance();
            // Having exactly the price is enough: with 500 coins and a price of 500 the card is
            // open to buy. Without an AppController the card counts as short of coins.
            const bool short_ = !app || app->Coins() < p;
            Show(short_ ? panelNoCoins : panelUnlocked, true);
            SetText(short_ ? panelNoCoinsPriceText : priceText, brisvel::Extensions::Format(p));
            break;
        }
        case State::Playable:
            Show(panelPlayable, true);
            SetText(panelPlayableRewardText, reward);
            break;
        case State::Failed:
            Show(panelFailed, true);
            SetText(panelFailedRewardText, reward);
            break;
        case State::Completed:
            Show(panelCompleted, true);
            break;
    }
}

void ChallengesItem::OnClick() {
    // The level's mark is removed before the callback runs, so it goes even when onTap is empty or
    // the tap leads to nothing else.
    AppController::RemoveChallengeLevelBadge(level);
    Show(badge, false);
    Show(panelNoCoinsBadge, false);
    if (onTap) onTap(*this);
}

// ---- the card template ----

namespace {

// The same size as the grid's cellSize in GridPage, so change the two together.
constexpr engine::Vec2 kCardSize{150, 170};

// A face of the card: a coloured panel over the lower card with an icon and a label.
engine::GameObject* Face(const std::string& name, engine::GameObject& root, engine::Color tint,
                         const std::string& icon, engine::Ref<engine::ui::Text>* label) {
    auto* face = kit::Place(name, &root, kit::anchor::kBottom, {0, 34}, {138, 56});
    // The face lies over the card's button, so it must not catch the taps meant for it.
    kit::Panel(face, style::art::kPanel, tint)->raycastTarget = false;
    // A null label means a face without text: the icon then sits in the middle instead of 44 units
    // to the left.
    const bool text = label != nullptr;
    kit::Picture(kit::Place("Icon", face, kit::anchor::kCenter, {text ? -44.f : 0.f, 0}, {34, 34}),
                 icon);
    if (text)
        *label = kit::Label(kit::Place("Text", face, kit::anchor::kCenter, {18, 0}, {96, 44}),
                            style::kCaption);
    // Faces start hidden, so an instance shows none until Init picks one.
    face->gameObject()->SetActive(false);
    return face->gameObject();
}

engine::ui::Text* BadgeDot(const std::string& name, kit::Parent parent,
                           engine::Ref<engine::GameObject>* out) {
    auto* dot = kit::Place(name, parent, kit::anchor::kTopRight, {-12, -12}, {30, 30});
    kit::Panel(dot, style::art::kPanel, style::palette::kCancel)->raycastTarget = false;
    *out = dot->gameObject();
    return kit::Label(kit::Fill("Text", dot, 2), style::kCaption, "!");
}

void BuildCard(engine::GameObject& root) {
    auto* rt = root.AddComponent<engine::ui::RectTransform>();
    rt->SetSize(kCardSize);
    auto* item = root.AddComponent<ChallengesItem>();
    auto* button = kit::Button(rt, {kCardSize, style::art::kPanel, style::palette::kPlain, false});
    kit::OnClick(button, item, &ChallengesItem::OnClick);
    item->levelText = kit::Label(
        kit::Place("LevelText", &root, kit::anchor::kTop, {0, -48}, {130, 66}), style::kHeadline);
    const engine::Color grey{0.80f, 0.84f, 0.90f, 1}, gold{1.0f, 0.86f, 0.50f, 1},
        coral{0.98f, 0.66f, 0.62f, 1};
    item->panelLocked = Face("PanelLocked", root, grey, "Art/UI/Lock.svg", &item->panelLockedText);
    item->panelUnlocked = Face("PanelUnlocked", root, gold, "Art/UI/Coin.svg", &item->priceText);
    item->panelNoCoins =
        Face("PanelNoCoins", root, grey, "Art/UI/Coin.svg", &item->panelNoCoinsPriceText);
    item->panelPlayable = Face("PanelPlayable", root, style::palette::kConfirm, "Art/UI/Coin.svg",
                               &item->panelPlayableRewardText);
    item->panelFailed =
        Face("PanelFailed", root, coral, "Art/UI/Coin.svg", &item->panelFailedRewardText);
    item->panelCompleted =
        Face("PanelCompleted", root, style::palette::kConfirm, "Art/UI/Check.svg", nullptr);
    BadgeDot("Badge", &root, &item->badge);
    // This second dot is a child of the short-of-coins face, so it shows and hides with that face,
    // whatever Init sets on it.
    BadgeDot("Badge", item->panelNoCoins.Get(), &item->panelNoCoinsBadge);
}

}  // namespace

void RegisterChallengesItemTemplate() {
    engine::Templates::Register(ChallengesItem::kTemplate, BuildCard);
}

}  // namespace veved
