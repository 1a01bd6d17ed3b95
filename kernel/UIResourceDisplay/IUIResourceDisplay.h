#pragma once
#include "kernel/Interfaces/ResourceStack.h"
#include "platform/core/Math.h"

namespace Game::UI {

// One counter of the HUD's stock strip.
class IUIResourceDisplaySlot {
 public:
  virtual ~IUIResourceDisplaySlot() = default;
  virtual Entities::Enums::EResourceType GetResourceType() const = 0;
  // Starts and stops the looping highlight a tutorial step shows on the counter.
  virtual void VisibleSlot() = 0;
  virtual void UnvisibleSlot() = 0;
};

// The HUD's strip of stock counters, the landing point of resource flights.
class IUIResourceDisplay {
 public:
  virtual ~IUIResourceDisplay() = default;
  // The world position of the first counter of the type; the origin when the strip has none.
  virtual Engine::Vec3 GetResourceIconPosition(Entities::Enums::EResourceType resourceType) const = 0;
  // The first counter of the type, or none.
  virtual IUIResourceDisplaySlot* GetResourceIcon(Entities::Enums::EResourceType resourceType) const = 0;
};

}  // namespace Game::UI
