#pragma once
// The frame's drawing: clears the screen, draws the cameras that have a target, then the screen
// cameras, each by depth (then creation), then the overlays. Installed by the first camera that
// is enabled; does nothing while no display is open.
namespace engine::RenderSystem {

void Install();
bool installed();
// Draws one frame now (the engine calls this after LateUpdate).
void DrawFrame();

}  // namespace engine::RenderSystem
