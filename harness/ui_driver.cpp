/*
 * Turns a slash-separated path into an object and a tap at its centre. The path is split into
 * names, and a depth-first search goes through the loaded scenes and then the persistent one until
 * an object and its ancestors match. A tap is injected as pointer input while the engine is
 * stepped, so the caller must not be inside a frame itself.
 */
#include "harness/ui_driver.h"

#include <cstdio>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"

namespace harness {

namespace {

std::vector<std::string> Names(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        // On the last name slash is npos, and the oversized count makes substr take the rest:
        // "A/B" gives "A", then "B" from start 2.
        out.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) return out;
        start = slash + 1;
    }
}

// The object's own name and its ancestors' match the names from the last one backwards.
bool EndsWith(const engine::GameObject* obj, const std::vector<std::string>& names) {
    for (size_t i = names.size(); i-- > 0; obj = obj->parent()) {
        if (!obj || obj->name != names[i]) return false;
    }
    return true;
}

engine::GameObject* Search(engine::GameObject* obj, const std::vector<std::string>& names) {
    // An inactive object ends the search of its whole branch, so nothing below it can be found.
    if (obj->IsDestroyed() || !obj->activeInHierarchy()) return nullptr;
    if (EndsWith(obj, names)) return obj;
    for (auto* child : obj->children())
        if (auto* found = Search(child, names)) return found;
    return nullptr;
}

}  // namespace

engine::GameObject* FindPath(const std::string& path) {
    const auto names = Names(path);
    std::vector<engine::Scene*> scenes = engine::SceneManager::LoadedScenes();
    scenes.push_back(engine::SceneManager::PersistentScene());
    for (auto* scene : scenes) {
        if (!scene) continue;
        for (auto* root : scene->rootObjects())
            if (auto* found = Search(root, names)) return found;
    }
    return nullptr;
}

engine::Vec2 ScreenCentre(const engine::GameObject* obj) {
    auto* rect = obj->GetComponent<engine::ui::RectTransform>();
    if (!rect) return {};
    // Corners 0 and 2 are taken as opposite ones, so their average is the middle.
    auto c = rect->ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
}

bool TapPath(const std::string& path) {
    engine::GameObject* obj = FindPath(path);
    if (!obj) {
        std::fprintf(stderr, "TapPath: no active object at \"%s\"\n", path.c_str());
        return false;
    }
    if (!obj->GetComponent<engine::ui::RectTransform>()) {
        std::fprintf(stderr, "TapPath: \"%s\" has no rectangle to tap\n", path.c_str());
        return false;
    }
    const engine::Vec2 at = ScreenCentre(obj);
    engine::Input::InjectPointerDown(at);
    // Press and release need a frame each, or the interface would get both at once.
    engine::Engine::StepFrames(1);
    engine::Input::InjectPointerUp(at);
    engine::Engine::StepFrames(1);
    return true;
}

}  // namespace harness
