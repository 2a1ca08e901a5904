/*
 * Keeps a fixed table describing the level classes, and apart from it a registry of flow makers
 * filled at run time. The two are looked up separately, so a class can have an entry and still
 * yield no flow until its maker is registered.
 */
#include "modes/flow_table.h"

#include <fmt/format.h>

#include <map>

namespace veved::flows {

namespace {
FlowEntry E(const char* cls, const char* flow, const char* id, const char* thumbs,
            const char* view) {
    return {cls, flow, id, thumbs, view, std::string("Views/") + cls};
}

// The map is built on first use, so a registration made during static initialisation still finds
// it ready.
std::map<std::string, FlowTable::Maker>& Makers() {
    static std::map<std::string, FlowTable::Maker> m;
    return m;
}
}  // namespace

namespace FlowTable {

const std::vector<FlowEntry>& Entries() {
    // Main and boss levels share their id prefix; main and bonus their thumbnail prefix.
    static const std::vector<FlowEntry> table = {
        E("main", "MainFlow", "10", "thumbs_", "MainFlowView"),
        E("boss", "BossFlow", "10", "", "BossFlowView"),
        E("challenge", "ChallengeFlow", "80", "", "ChallengeFlowView"),
        E("bonus", "BonusFlow", "70", "thumbs_", "BonusFlowView"),
        E("dont_drop", "DontDropFlow", "20", "", "DontDropFlowView"),
        E("flip", "FlipFlow", "30", "", "FlipFlowView"),
        E("precise", "PreciseFlow", "40", "", "PreciseFlowView"),
        E("turn_on", "TurnOnFlow", "50", "", "TurnOnFlowView"),
        E("valentine2019", "ValentineFlow", "60", "", "ValentineFlowView"),
        E("easter2019", "EasterFlow", "61", "", "EasterFlowView"),
        E("mooncake2019", "MooncakeFlow", "62", "", "MooncakeFlowView"),
        E("winter2019", "WinterFlow", "63", "", "WinterFlowView"),
    };
    return table;
}

// The pointer refers into a static table that is not changed after it is built, so callers may
// keep it.
const FlowEntry* Find(const std::string& levelClass) {
    for (const auto& e : Entries())
        if (e.levelClass == levelClass) return &e;
    return nullptr;
}

// Registering a class a second time replaces its earlier maker.
void RegisterFlow(const std::string& levelClass, Maker maker) {
    Makers()[levelClass] = std::move(maker);
}

std::unique_ptr<BaseFlow> MakeFlow(const std::string& levelClass) {
    auto it = Makers().find(levelClass);
    // An empty maker counts as none, since calling an empty std::function throws.
    return it == Makers().end() || !it->second ? nullptr : it->second();
}

}  // namespace FlowTable

// Three digits is a minimum, not a limit: prefix "20" with level 1234 gives "201234".
std::string FormatLevelID(const std::string& prefix, int64_t level) {
    return prefix + fmt::format("{:03}", level);
}

}  // namespace veved::flows
