#pragma once
// The overlay home screen's object in the scene "Main": built inactive, held by the home
// screen's controller in its field newMenu, and switched on by the start sequence when the
// overlay is the home screen.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace veved::overlay_home {

// Builds the overlay into the scene being built and hands it to the scene's MainController;
// none when the scene has no MainController.
engine::GameObject* BuildNewMenu(engine::Scene& mainScene);

// The level screen's and the result's ways to the overlay (it sits above them).
void InstallHooks();
// The overlay's run-wide flags cleared and its hooks put back.
void ResetRunState();

}  // namespace veved::overlay_home
