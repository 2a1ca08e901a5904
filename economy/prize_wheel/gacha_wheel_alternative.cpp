/*
 * Picks the wheel's sprite from a remote number each time the component starts or is enabled,
 * leaving the picture alone until the image, the list and the preferences exist.
 */
#include "economy/prize_wheel/gacha_wheel_alternative.h"

#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"

namespace veved {

void GachaWheelAlternative::Refresh() {
    auto* picture = image.Get();
    if (!picture || wheels.empty() || !brisvel::SecurePrefs::IsInitialized()) return;
    const std::string id = brisvel::RemoteVars::ConvertLegacyId("free_prize", "prize_type");
    const int32_t v = brisvel::RemoteVars::Has(id) ? brisvel::RemoteVars::Get<int32_t>(id) : 0;
    picture->sprite = v >= 0 && size_t(v) < wheels.size() ? wheels[size_t(v)] : wheels[0];
}

}  // namespace veved
