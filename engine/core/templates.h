#pragma once
// Object templates: builder functions registered by path ("Items/Glass", "PopupAlert") and
// instantiated into new objects. The root is named after the path's last segment.
#include <functional>
#include <string>

#include "engine/core/object.h"

namespace engine {

namespace Templates {
using Builder = std::function<void(GameObject& root)>;

void Register(const std::string& path, Builder builder);
bool Exists(const std::string& path);
// None when no template has that path.
GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr,
                        Scene* scene = nullptr);
GameObject* Instantiate(const std::string& path, Vec2 position, float rotation,
                        GameObject* parent = nullptr, Scene* scene = nullptr);
void Clear();
}  // namespace Templates

// While one is alive, Awake and OnEnable of new components wait; they run together, in the
// order the components were added, when the outermost scope ends. Builders run inside one, so
// components see their fields set before they wake.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
