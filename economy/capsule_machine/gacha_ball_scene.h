#pragma once
// The capsule machine's scene "GachaBall".
namespace veved::capsule_machine {

inline constexpr const char* kMachineArt = "Art/Capsule/Machine.svg";
inline constexpr int kBallColours = 5;  // "Art/Capsule/Ball_1.svg" .. "_5"

void RegisterScenes();

}  // namespace veved::capsule_machine
