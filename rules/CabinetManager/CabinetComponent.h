#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::Cabinet {

enum class ECabinetComponent : int32_t { Old = 0, New = 1 };

// On each sprite of a cabinet item: whether it belongs to the item's old look or to its new one. On
// the item's first object it also says where the price button sits, as an offset from the item.
class CabinetComponent final : public Engine::Component {
 public:
  ECabinetComponent ComponentState = ECabinetComponent::Old;
  Engine::Vec3 HintPosition;

  static const Engine::FieldTable<CabinetComponent>& Fields();
};

}  // namespace Game::Managers::Cabinet
