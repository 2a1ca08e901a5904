#pragma once
// The two single-instance bases of the game's controllers.
//
// SceneSingleton<T>: one per loaded scene. The first one created is Instance until it is
// destroyed; a second logs an error and keeps running unregistered. Instance never creates.
//
// Singleton<T>: one per run. Instance makes it on first use: from the template
// "Singletons/" + T::kTypeName, else the first one found in the loaded scenes, else a new object
// named after the short type name. It survives scene changes; later copies remove themselves.
//
// T declares `static constexpr const char* kTypeName = "Brisvel.AudioManager";` (its full
// dotted name). Subclasses overriding Awake or OnDestroy call the base first.
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

namespace brisvel {

template <typename T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override {
        if (instance_) {
            engine::Log::Error("Only one scene singleton instance can exist.");
            return;
        }
        instance_ = static_cast<T*>(this);
    }
    void OnDestroy() override {
        if (instance_.RawUnchecked() == static_cast<T*>(this)) instance_.Reset();
    }

private:
    static inline engine::Ref<T> instance_;
};

template <typename T>
class Singleton : public engine::Component {
public:
    static constexpr const char* ResourcesPath = "Singletons/";

    static T* Instance() {
        if (T* live = instance_.Get()) return live;
        const std::string full = T::kTypeName;
        if (auto* go = engine::Templates::Instantiate(ResourcesPath + full)) {
            instance_ = go->template GetComponentInChildren<T>(true);
            if (T* t = instance_.Get()) engine::GameObject::DontDestroyOnLoad(t->gameObject());
        }
        if (!instance_) {
            instance_ = engine::FindFirst<T>();
            if (T* t = instance_.Get()) engine::GameObject::DontDestroyOnLoad(t->gameObject());
        }
        if (!instance_) {
            size_t dot = full.find_last_of('.');
            auto* go =
                engine::GameObject::Create(dot == std::string::npos ? full : full.substr(dot + 1),
                                           nullptr, engine::SceneManager::PersistentScene());
            instance_ = go->template AddComponent<T>();
        }
        return instance_.Get();
    }

protected:
    void Awake() override {
        if (T* live = instance_.Get(); live && live != static_cast<T*>(this)) {
            engine::GameObject::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        engine::GameObject::DontDestroyOnLoad(gameObject());
    }
    // True when Awake found another live instance and this copy is going away.
    bool IsDuplicate() const { return instance_.Get() != static_cast<const T*>(this); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace brisvel
