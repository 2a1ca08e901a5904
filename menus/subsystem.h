#pragma once
// What the menus hand the composition root: the scene "Main" (the home screen, loaded for the
// whole run), and the reset of their run-wide state.
namespace veved::menus {

void RegisterScenes();
// The screens' hand-over fields and the navigation's steps, back to the engine's own.
void ResetRunState();

}  // namespace veved::menus
