#pragma once
#include "platform/core/Component.h"

namespace Game::Entities::Interactable::States {

// The demo's stand-in for the quick-recovery bonus, which no bonus slot arms in this scene: once
// its object stands in a state, it marks the object as the bonus does when it starts, at the
// bonus's rate "Rate" (1), and lights it, so the producer's restoring flash plays where a player
// sees it.
class DemoQuickRecovery final : public Engine::Component {
 public:
  float Rate = 1;

  void Update() override;
  bool IsApplied() const { return _done; }

 private:
  bool _done = false;
};

}  // namespace Game::Entities::Interactable::States
