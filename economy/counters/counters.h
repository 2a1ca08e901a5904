#pragma once
// The coin and hint counters as screens place them, and the templates of the fly-to-counter
// effect (the controller, its icons and its amount labels).
//
//   PanelCoins* coins = counters::BuildCoinCounter(panel, kit::anchor::kTopLeft, {95, -118});
#include "economy/counters/panel_coins.h"
#include "economy/counters/panel_hints.h"
#include "framework/screen_kit.h"

namespace veved::counters {

inline constexpr engine::Vec2 kCounterSize{116, 40};
// The effect draws over every screen and popup, under nothing but the fade.
inline constexpr int kEffectOrder = brisvel::kit::order::kPopup + 500;

inline constexpr const char* kCoinIcon = "Counters/CoinIcon";
inline constexpr const char* kHintIcon = "Counters/HintIcon";
inline constexpr const char* kCoinsLabel = "Counters/CoinsLabel";
inline constexpr const char* kHintsLabel = "Counters/HintsLabel";

// A counter centred at pos from the anchor point of parent: a pill with the icon at its left
// and the number. The coin counter is a button that opens the shop.
PanelCoins* BuildCoinCounter(brisvel::kit::Parent parent, engine::Vec2 anchor, engine::Vec2 pos);
PanelHints* BuildHintCounter(brisvel::kit::Parent parent, engine::Vec2 anchor, engine::Vec2 pos);

void RegisterTemplates();

}  // namespace veved::counters
