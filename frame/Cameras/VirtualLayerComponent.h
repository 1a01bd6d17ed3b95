#pragma once
#include <cstdint>

#include "kernel/Cameras/EVirtualLayer.h"
#include "platform/core/Component.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Components {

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
