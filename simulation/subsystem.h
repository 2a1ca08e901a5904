#pragma once
// What the level simulation hands the composition root: the scene "Game" with every template
// a level is built from (items, water, drawing), and the reset of its run-wide state.
namespace veved::simulation {

void RegisterScenes();
// The level handed to the next "Game" (main level 1), where it returns to, and the hooks.
void ResetRunState();

}  // namespace veved::simulation
