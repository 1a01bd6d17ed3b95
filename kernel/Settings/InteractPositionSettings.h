#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Where the workers stand at an object that several work at once.
struct InteractPositionSettings {
  std::vector<Engine::Vec3> Positions;

  // "Positions".
  static const Engine::FieldTable<InteractPositionSettings>& Fields();
};

}  // namespace Game::Entities::Settings
