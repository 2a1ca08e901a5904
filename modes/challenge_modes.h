#pragma once
// The tap-away and light-up challenges: their rules and level screens, and their run-wide state.
namespace veved::modes {

void RegisterChallengeModes();
void ResetChallengeModes();

}  // namespace veved::modes
