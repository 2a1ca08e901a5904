#pragma once
// The glasses of the Precise challenge, one template a stage ("Items/Challenges/PreciseGlass" +
// stage): each its own size and shape, with its sensing circles' top pair on the fill line its
// art draws. The table is shared with assets/Art/art_precise.py, which draws them.
#include <string>

namespace veved::flows::precise_glass {

struct Shape {
    float top;     // outer width at the rim
    float bottom;  // outer width at the foot
    float height;
    float line;  // the fill line, as a share of the inside height above the base
};

inline constexpr const char* kTemplatePrefix = "Items/Challenges/PreciseGlass";
inline constexpr float kWall = 0.12f;
inline constexpr float kBase = 0.16f;
inline constexpr float kSensorRadius = 0.12f;

// The number of stage glasses made.
int Count();
// The shape of a stage (1-based), clamped to the table.
const Shape& ShapeOf(int stage);
std::string TemplateName(int stage);
// Registers every stage's template.
void RegisterTemplates();

}  // namespace veved::flows::precise_glass
