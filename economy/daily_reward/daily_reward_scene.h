#pragma once
// The scene "DailyReward": the window of the seven days with its claim button, the gift box,
// and the two panels a box opens to (a new look with its Use button, or coins).
namespace veved::daily_reward {

void RegisterScenes();

}  // namespace veved::daily_reward
