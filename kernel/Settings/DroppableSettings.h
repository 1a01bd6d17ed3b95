#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Where a worker dropped onto the object appears, and by which points it leaves.
struct DroppableSettings {
  Engine::Vec3 SpawnPosition;
  std::vector<Engine::Vec3> ExitPositions;

  // "SpawnPosition", "ExitPositions".
  static const Engine::FieldTable<DroppableSettings>& Fields();
};

}  // namespace Game::Entities::Settings
