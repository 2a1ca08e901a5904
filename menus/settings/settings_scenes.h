#pragma once
// The scenes "Settings", "TOS" and "GDPR".
namespace veved::settings {

void RegisterScenes();

}  // namespace veved::settings
