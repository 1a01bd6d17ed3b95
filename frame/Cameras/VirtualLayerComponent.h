#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Components {

enum class EVirtualLayer : int32_t {
  Layer0 = 0,
  Layer1 = 1,
  Layer2 = 2,
  Layer3 = 3,
  Layer4 = 4,
  Layer5 = 5,
  Layer6 = 6,
  Layer7 = 7,
  Layer8 = 8,
  Layer9 = 9,
  Layer10 = 10,
};

// Keeps its object at the depth of its drawing layer: z = −100 × layer, checked every late step.
class VirtualLayerComponent final : public Engine::Component {
 public:
  EVirtualLayer Layer() const { return _layer; }
  void SetLayer(EVirtualLayer layer) { _layer = layer; }
  static float DepthOf(EVirtualLayer layer) { return -100.0f * static_cast<float>(layer); }

  void LateUpdate() override;

  // Authored: "_layer" ("Layer0" to "Layer10").
  static const Engine::FieldTable<VirtualLayerComponent>& Fields();

 private:
  EVirtualLayer _layer = EVirtualLayer::Layer5;
};

}  // namespace Game::Components
