#pragma once
// Puts its object at a fixed place among its siblings when the object is created.
#include "engine/core/component.h"

namespace brisvel {

class UIOrder : public engine::Component {
public:
    int index = 0;
    void Awake() override;
};

}  // namespace brisvel
