#pragma once
// Plays the seasonal events outside their built-in windows: the live-operations value
// "events_open", a list of event ids (or "all"), opens each listed event's window from a day
// before now to 30 days after. The event table forces the built-in windows back at every
// start; this runs after every load of the remote values, so the opening comes back at every
// start for as long as the value is there.
#include <cstdint>
#include <string>
#include <vector>

namespace veved::event_windows {

inline constexpr const char* kLiveOpsKey = "events_open";
inline constexpr int64_t kOpenedBefore = 86'400;    // seconds before now
inline constexpr int64_t kOpenedFor = 30 * 86'400;  // seconds after now

// Moves the listed windows and returns the ids opened, in the value's order. An id that is not
// in the table or has no window, and a value that is not a list of texts, get an error line.
std::vector<std::string> ApplyLiveOpsOpening();

}  // namespace veved::event_windows
