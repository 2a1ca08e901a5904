#pragma once
// What the economy hands the composition root: the reset of its run-wide state.
namespace veved::economy {

// Every cosmetic kind back to its first item.
void ResetRunState();

}  // namespace veved::economy
