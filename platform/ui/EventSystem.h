#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace UI {

// The scene's pointer router. For now it answers whether the pointer is over the interface, so
// world picking can leave such touches alone.
class EventSystem : public Engine::Component {
 public:
  // True when a raycast-target image or text under `screenPosition` (pixels, origin bottom-left) is
  // active, enabled, on an active root canvas, and every canvas group above it is interactable and
  // blocks raycasts. Alpha plays no part: a faded-out element still blocks unless its group says not to.
  bool IsPointerOverUI(Engine::Vec2 screenPosition) const;
};

}  // namespace UI
