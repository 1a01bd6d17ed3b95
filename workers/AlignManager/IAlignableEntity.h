#pragma once
#include "frame/Cameras/VirtualLayerComponent.h"

namespace Engine {
class GameObject;
}

namespace Game::Entities {

// Something the depth sorter keeps in line: its transform and the virtual layer it stands on.
class IAlignableEntity {
 public:
  virtual ~IAlignableEntity() = default;
  virtual Engine::GameObject& GetTransform() = 0;
  virtual Components::EVirtualLayer GetVirtualSortingLayer() const = 0;
  // Never called by the sorter; kept for entities that want to hear of it themselves.
  virtual void OnAligned() = 0;
};

}  // namespace Game::Entities
