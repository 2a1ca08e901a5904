#pragma once
// The drawing's templates and pools. The scene "Game" instantiates "Drawing/DrawController"
// (the controller with its live and refused lines, the pencil and the shine controller) and
// gives its spawner DrawingSpawnInfo().
#include <vector>

#include "engine/render/gradient.h"
#include "framework/spawner.h"

namespace veved {

namespace drawing_templates {
constexpr const char* kLine = "Drawing/Line";
constexpr const char* kCollider = "Drawing/Collider";
constexpr const char* kShine = "Drawing/Shine";
constexpr const char* kHint = "Drawing/Hint";
constexpr const char* kPencil = "Drawing/Pencil";
constexpr const char* kDrawController = "Drawing/DrawController";
}  // namespace drawing_templates

constexpr float kLineWidth = 0.16f;
// The refused segment shows in the ink's colour at this opacity.
constexpr float kRefusedAlpha = 0.35f;

// Registers the templates above.
void RegisterDrawingTemplates();
// The pools "line", "collider" and "shine".
std::vector<brisvel::Spawner::SpawnInfo> DrawingSpawnInfo();
// Red to violet and back to red, edge keys at 0 and 1.
engine::Gradient RainbowGradient();

}  // namespace veved
