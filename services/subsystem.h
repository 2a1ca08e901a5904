#pragma once
// What the services hand the composition root: the game's button type for the screen kit, and
// the reset of the run-wide state they keep in statics (the controller's, the outside
// services', the play clocks and the plain preferences read so far).
namespace moxo {

void RegisterServices();
void ResetRunState();

}  // namespace moxo
