#pragma once
// The game modes by level class: the flow's name, the level id prefix, the thumbnail prefix and
// the view template, and the makers of the flows that exist.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modes/base_flow.h"

namespace veved::flows {

struct FlowEntry {
    std::string levelClass;
    std::string flowName;
    std::string levelIDPrefix;
    std::string thumbnailPrefix;  // empty: no thumbnail is kept
    std::string viewName;
    std::string viewTemplate;  // "Views/" + level class
};

namespace FlowTable {
const std::vector<FlowEntry>& Entries();
// None for a level class the game does not have.
const FlowEntry* Find(const std::string& levelClass);

using Maker = std::function<std::unique_ptr<BaseFlow>()>;
void RegisterFlow(const std::string& levelClass, Maker maker);
// None when no flow was registered for the class.
std::unique_ptr<BaseFlow> MakeFlow(const std::string& levelClass);
}  // namespace FlowTable

// The level id of adverts and analytics: prefix + level, at least three digits ("10", 7 ->
// "10007").
std::string FormatLevelID(const std::string& prefix, int64_t level);

}  // namespace veved::flows
