#pragma once
// Freezing items turn every drop that touches them into a piece of ice where the drop was; the
// ice freezes the drops that touch it in turn (see ice.h), so ice grows from the surface. Every
// collision that begins is announced through onContact first, whatever touched it. The
// reaction comes after the physics step (see drop_reactions.h). Every ice piece lives under the
// one "Ice Container", which ClearIces empties back into the pool at each scene change.
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/render/sprite_renderer.h"
#include "simulation/items/drop_reactions.h"
#include "simulation/items/item.h"
#include "simulation/items/sized_board.h"

namespace veved::items {

class FreezeItem : public Item, public engine::ContactListener, public DropReactor {
public:
    static constexpr const char* kContainerName = "Ice Container";

    using OnContactEvent = engine::Event<engine::GameObject*>;
    OnContactEvent onContact;

    // The shared parent of every ice piece, made in the active scene on first use.
    static engine::GameObject* IceContainer();
    // Returns every ice piece under the container to the pool "ice"; nothing when there is no
    // container.
    static void ClearIces();
    // Turns an active drop into ice: a piece from the pool "ice" under the container, where
    // the drop is and as large, and the drop back to its pool. An inactive drop, or one already
    // taken in this step, is left alone. False when nothing was frozen.
    static bool Freeze(engine::GameObject* drop);

    void OnCollisionBegan(engine::GameObject* other, engine::Vec2 point) override;

    void Awake() override;
    void OnCollisionEnter(const engine::Contact& contact) override;
    void OnDestroy() override { onContact.Clear(); }

private:
    static inline engine::Ref<engine::GameObject> iceContainer;
};

class FreezeBoardStatic : public SizedBoard<FreezeItem> {};

}  // namespace veved::items
