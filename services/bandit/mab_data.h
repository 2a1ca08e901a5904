#pragma once
// The bandit experiment service's answer records, read from JSON by their field names. A text
// that is null or missing reads as none; a field of the wrong type is refused with
// MABDataError naming it, and unknown fields are ignored.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace moxo {

class MABDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ExperimentalInterstitial {
    std::optional<std::string> pick_id;
    int32_t value = 0;
    std::optional<std::string> value_unit;
};

struct MABIntersDataResult {
    nlohmann::ordered_json arm_id;  // any JSON value; null when missing
    float arm_weight = 0;
    std::optional<std::string> variant;
    bool from_cache = false;
    // Pick name -> pick, in the answer's order; none when missing or null.
    std::optional<std::vector<std::pair<std::string, ExperimentalInterstitial>>> picks;
};

struct MABIntersData {
    std::optional<std::string> ts;  // a date-time, kept as the answer wrote it
    std::optional<std::string> model_name;
    std::optional<std::string> model_version;
    std::optional<std::vector<MABIntersDataResult>> result;
    std::optional<std::string> experiment_name;
    std::optional<std::string> user_segment;
    std::optional<std::string> request_id;
    std::optional<std::string> status;
    std::optional<std::string> error;

    // Throws MABDataError unless the value is an object of the fields above.
    static MABIntersData FromJson(const nlohmann::ordered_json& json);
};

// The reply's envelope: {"response": token text}.
struct ResponseData {
    std::optional<std::string> response;
    static ResponseData FromJson(const nlohmann::ordered_json& json);
};

}  // namespace moxo
