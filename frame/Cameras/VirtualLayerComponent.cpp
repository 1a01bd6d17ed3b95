#include "frame/Cameras/VirtualLayerComponent.h"

#include "platform/core/GameObject.h"

namespace Game::Components {

void VirtualLayerComponent::LateUpdate() {
  auto& object = GetGameObject();
  Engine::Vec3 position = object.Position();
  float z = DepthOf(_layer);
  if (position.z != z) object.SetPosition({position.x, position.y, z});
}

}  // namespace Game::Components
