// Arbitrary bytes as the attribution event table: the reader never crashes, every key is
// lower case with no blank at either end, and reading the same text twice gives the same map.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/attribution_extension.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto table = moxo::AttributionExtension::ParseTable(text);
    for (const auto& [name, token] : table) {
        for (unsigned char c : name)
            if (std::tolower(c) != c) std::abort();
        if (!name.empty() &&
            (std::isspace((unsigned char)name.front()) || std::isspace((unsigned char)name.back())))
            std::abort();
        if (token.find('\n') != std::string::npos) std::abort();
    }
    if (moxo::AttributionExtension::ParseTable(text) != table) std::abort();
    return 0;
}
