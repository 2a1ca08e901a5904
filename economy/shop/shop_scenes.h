#pragma once
// The scenes "Shop" and "Subscription".
namespace veved::shop {

void RegisterScenes();
// Run-wide state of the shop, cleared for a fresh run.
void ResetRunState();

}  // namespace veved::shop
