/*
 * Passes the reset on to Events, after which Init may run again.
 */
#include "events/subsystem.h"

#include "events/events.h"

namespace veved::events {

void ResetRunState() { Events::Reset(); }

}  // namespace veved::events
