#pragma once
#include "platform/core/Component.h"

namespace Game::UI {

// Starts the looping skeletal animation of its object at a random point, so that copies of one
// animation do not move in step.
class SkeletonGraphicOffset final : public Engine::Component {
 public:
  void Update() override;

 private:
  bool _done = false;
};

}  // namespace Game::UI
