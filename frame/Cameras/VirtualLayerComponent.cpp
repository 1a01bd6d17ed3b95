/*
 * Holds an object at the depth that belongs to its drawing layer by correcting z in LateUpdate.
 * Changing the layer only stores it, so the object moves at the next late step.
 */
#include "frame/Cameras/VirtualLayerComponent.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace Game::Components {

const Engine::FieldTable<VirtualLayerComponent>& VirtualLayerComponent::Fields() {
  using enum EVirtualLayer;
  static const Engine::FieldTable<VirtualLayerComponent> table{
      {"_layer",
       &VirtualLayerComponent::_layer,
       {{"Layer0", Layer0}, {"Layer1", Layer1}, {"Layer2", Layer2}, {"Layer3", Layer3}, {"Layer4", Layer4},
        {"Layer5", Layer5}, {"Layer6", Layer6}, {"Layer7", Layer7}, {"Layer8", Layer8}, {"Layer9", Layer9},
        {"Layer10", Layer10}}},
  };
  return table;
}

void VirtualLayerComponent::LateUpdate() {
  auto& object = GetGameObject();
  Engine::Vec3 position = object.Position();
  float z = DepthOf(_layer);
  // Writes only when z differs, which spares a position change on every step; x and y are kept.
  if (position.z != z) object.SetPosition({position.x, position.y, z});
}

}  // namespace Game::Components
