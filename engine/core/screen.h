#pragma once
// The size of the drawing surface in pixels (the window, or the headless surface).
namespace engine::Screen {
int width();
int height();
float aspect();
void SetSize(int width, int height);
}  // namespace engine::Screen
