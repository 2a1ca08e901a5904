#pragma once
// The cosmetics screen's scene "Cosmetic": its builder, registered with the other scenes.
namespace veved::cosmetics_screen {

void RegisterScenes();

}  // namespace veved::cosmetics_screen
