#pragma once
// On the wheel's picture: shows the picture of the prize table in use (the remote "prize_type"
// of "free_prize"), or the first one when there is no picture for it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/image.h"

namespace veved {

class GachaWheelAlternative : public engine::Component {
public:
    engine::Ref<engine::ui::Image> image;
    std::vector<std::string> wheels;  // index 0: the first table

    void Refresh();
    void Start() override { Refresh(); }
    void OnEnable() override { Refresh(); }
};

}  // namespace veved
