#pragma once
// What the game modes hand the composition root: the level screens ("Views/" + level class),
// and the reset of their run-wide state.
namespace veved::modes {

void RegisterViews();
// The main screen's retry counter and the level screens' hooks into the session.
void ResetRunState();

}  // namespace veved::modes
