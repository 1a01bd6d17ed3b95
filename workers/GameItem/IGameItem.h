#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::GameItem::Interfaces {

// A collectable item on the map, as its tap handler sees it.
class IGameItem {
 public:
  virtual ~IGameItem() = default;
  // It can be collected now.
  virtual bool IsAvailable() const = 0;
  // The player (or the item itself) collects it.
  virtual void OnInteraction() = 0;
  virtual Engine::Vec3 GetPosition() const = 0;
};

}  // namespace Game::Entities::GameItem::Interfaces
