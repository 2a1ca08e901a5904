/*
 * Holds the drawing surface size in pixels, raising a zero or negative side to 1 when set.
 */
#include "engine/core/screen.h"

namespace engine::Screen {
namespace {
int w = 540, h = 960;
}
int width() { return w; }
int height() { return h; }
float aspect() { return h > 0 ? float(w) / float(h) : 1.f; }
void SetSize(int width, int height) {
    w = width > 0 ? width : 1;
    h = height > 0 ? height : 1;
}
}  // namespace engine::Screen
