/*
 * Forwards registration and reset to the framework parts that own the templates and statics;
 * another static that must not outlive a run needs its line here.
 */
#include "framework/subsystem.h"

#include "framework/audio_manager.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/safe_area.h"
#include "framework/secure_prefs.h"

namespace brisvel {

void RegisterTemplates() {
    RegisterAudioTemplates();
    RegisterPopupAlertTemplate();
}

void ResetRunState() {
    RemoteVars::Reset();
    SecurePrefs::Reset();
    PopupAlert::Counter = 0;
    SafeArea::globalSafeAreaPadding = {};
}

}  // namespace brisvel
