#pragma once
// The terms window "TOS": the terms text with links to the pages it names, opened through the
// rich-text link widget. Closing it accepts the terms for good.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"

namespace veved {

class TOSController : public brisvel::SceneSingleton<TOSController> {
public:
    static constexpr const char* PrefsTosAccepted = "tos_accepted";

    engine::Ref<engine::GameObject> window;

    void Close();

    void Start() override;
};

}  // namespace veved
