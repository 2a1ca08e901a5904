#pragma once
// The developer scene "CosmeticBrowser" (development builds only): every catalogue item of the
// four kinds with its look, visible or not, owned or not. The rows have no actions.
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"

namespace veved {

class CosmeticBrowserController : public brisvel::SceneSingleton<CosmeticBrowserController> {
public:
    // Makes a row under the container: a label and the kind's children ("Image" for pencil and
    // water rows, "Glass" with its face for glass rows, "Bottle" with its swatch for ink rows).
    using RowTemplate = std::function<engine::GameObject*(engine::GameObject& container)>;

    engine::Ref<engine::GameObject> contentPencil, contentGlass, contentVeved, contentInk;
    RowTemplate itemPencil, itemGlass, itemVeved, itemInk;
    // Run on every container after its rows were added (the scene's layout).
    std::function<void(engine::GameObject& container)> onRowsPlaced;

    // Unloads the browser, without a fade.
    void Home();

    void Start() override;
};

}  // namespace veved
