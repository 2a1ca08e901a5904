#pragma once
// The outside services as one run-wide whole, for the services reset hook: fresh local
// stand-ins, every launcher not launched, no runner, no advert state, telemetry not initialized.
// In a window, rewarded adverts show our placeholder (InstallAdvertPlaceholder).
namespace moxo {

void ResetOutsideServices();
// Call once the display is open; does nothing headless.
void InstallAdvertPlaceholder();

}  // namespace moxo
