#pragma once
// What the framework hands the composition root: its templates, and the reset of the run-wide
// state it keeps in statics, so a fresh run inside one process starts as a new process does.
namespace brisvel {

// The sound service and the alert box.
void RegisterTemplates();
// The store, the remote variables, the alert counter and the safe-area padding.
void ResetRunState();

}  // namespace brisvel
