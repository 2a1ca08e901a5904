#pragma once
// What the economy hands the composition root: its screens' scenes and the reset of its
// run-wide state.
namespace veved::economy {

// The cosmetics screen "Cosmetic".
void RegisterScenes();

// The cosmetics catalogue's start-up is forgotten and the game clock is the system's again.
void ResetRunState();

}  // namespace veved::economy
