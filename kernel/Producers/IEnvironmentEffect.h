#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// A scene effect that a goal-providing state sets off when it is entered (a wave, an opening portal,
// a plant coming back to life), from the state's position.
class IEnvironmentEffect {
 public:
  virtual ~IEnvironmentEffect() = default;
  virtual void EffectStart(Engine::Vec3 position) = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
