/*
 * Applies the sibling index once, on Awake, with negative values taken as 0.
 */
#include "framework/ui_order.h"

#include <algorithm>

#include "engine/core/object.h"

namespace brisvel {

void UIOrder::Awake() { gameObject()->SetSiblingIndex(size_t(std::max(index, 0))); }

}  // namespace brisvel
