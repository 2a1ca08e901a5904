#pragma once
// What the events hand the composition root: the reset of their run-wide state.
namespace veved::events {

// The event table's registration of its window variables is forgotten.
void ResetRunState();

}  // namespace veved::events
