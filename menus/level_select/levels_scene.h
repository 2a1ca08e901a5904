#pragma once
// The scene "Levels" and the templates of its tiles.
namespace veved::level_select {

void RegisterScene();

}  // namespace veved::level_select
