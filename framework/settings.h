#pragma once
// A designer-authored set of named strings, integers and floats. The lookups are rebuilt from
// the arrays when the asset is enabled; a later item of the same name wins.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brisvel {

class Settings {
public:
    template <typename V>
    struct Item {
        std::string name;
        V value{};
    };
    using StringItem = Item<std::string>;
    using IntItem = Item<int>;
    using FloatItem = Item<float>;

    std::vector<StringItem> strings;
    std::vector<IntItem> ints;
    std::vector<FloatItem> floats;

    void OnEnable();

    std::optional<std::string> GetString(const std::string& name) const;
    int GetInt(const std::string& name) const;      // 0 when absent
    float GetFloat(const std::string& name) const;  // 0 when absent

private:
    std::unordered_map<std::string, std::string> stringDict_;
    std::unordered_map<std::string, int> intDict_;
    std::unordered_map<std::string, float> floatDict_;
};

}  // namespace brisvel
