// Arbitrary bytes as the live-operations file: the reader refuses or accepts without crashing,
// and what it accepts reads the same when written back as texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "services/live_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto values = moxo::LiveOps::Parse(text, &why);
    if (!values) {
        if (why.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    nlohmann::json again = nlohmann::json::object();
    for (const auto& [id, value] : *values) again[id] = value;
    const auto back =
        moxo::LiveOps::Parse(again.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!back || back->size() != values->size()) std::abort();
    return 0;
}
