#pragma once
#include "kernel/UIHint/EHintPositionType.h"
#include "platform/core/Math.h"

namespace Game::UI {

class IUIHint;

// Something that shows a hint bubble (objects and their states, workers).
class IHintProvider {
 public:
  virtual ~IHintProvider() = default;
  virtual bool IsShowingHint() const = 0;
  // Fills a fresh bubble.
  virtual void OnHintShown(IUIHint& hint) = 0;
  // The bubble's world anchor on that side.
  virtual Engine::Vec3 GetHintPosition(EHintPositionType type) const = 0;
};

}  // namespace Game::UI
