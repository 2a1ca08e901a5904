#pragma once
// Puts a world object over an interface element (or over another world object when there is no
// element) once, when it starts; it does not follow later moves.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace veved {

class FollowUI : public engine::Component {
public:
    engine::Ref<engine::ui::RectTransform> rectTransform;  // may be empty
    engine::Ref<engine::GameObject> basicTransform;        // used when there is no element
    engine::Vec3 offset;                                   // z goes to the object's depth

    void Start() override;
};

}  // namespace veved
