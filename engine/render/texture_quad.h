#pragma once
// A quad in the world that shows a render target, tinted: the picture of another camera (the
// water camera's drops), a thumbnail. Centred on its object, size times its transform.
#include <memory>

#include "engine/core/handle.h"
#include "engine/render/camera.h"

namespace engine {

class TextureQuad : public Renderer {
public:
    std::shared_ptr<RenderTarget> texture;  // shown when set
    Ref<Camera> sourceCamera;               // else this camera's target
    Vec2 size{1, 1};
    Color color = Color::White();

    RenderTarget* shown() const;
    void Draw(const DrawContext& ctx) override;
};

}  // namespace engine
