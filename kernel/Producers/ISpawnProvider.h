#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// Something a spot throws out or a spawner brings on: a tap collectable, a dropped resource, an
// enemy. The spot waits while it is alive and throws the next one once it is gone.
class ISpawnProvider {
 public:
  virtual ~ISpawnProvider() = default;
  // Shows what was brought on hidden (the hand's hit lands).
  virtual void Spawn() = 0;
  virtual bool IsAlive() const = 0;
  virtual Engine::Vec3 GetPosition() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
