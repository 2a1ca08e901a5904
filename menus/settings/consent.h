#pragma once
// The player's consent to analytics and to personalised adverts, kept in the store and handed
// to the outside services' consent calls. Nothing stored reads as consent given: the mediation
// service's own flow asks a new player first.
namespace veved::consent {

inline constexpr const char* PrefsAnalytics = "consent_analytics";
inline constexpr const char* PrefsAds = "consent_ads";

bool Analytics();
bool Ads();
// Stores the choice and hands it over at once.
void SetAnalytics(bool granted);
void SetAds(bool granted);
// Hands a stored choice to the services; run at start-up, once the store is open.
void ApplyStored();

}  // namespace veved::consent
