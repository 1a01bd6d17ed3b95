#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Offsets of the worker icons over a worker building, and where each of its workers starts.
struct WorkerBuildingSettings {
  // One worker's start point, and whether it starts inside the building.
  struct StartPosition {
    enum class EState : int32_t { Inside = 0, Outside = 1 };
    Engine::Vec3 position;
    EState state = EState::Inside;

    bool InBuilding() const { return state == EState::Inside; }
  };

  std::vector<Engine::Vec3> WorkerIcons;
  std::vector<StartPosition> WorkerStartPositions;

  // Mirrors the icons: negates the x offset of every entry of WorkerIcons, in place.
  void ReverseIcon();

  // "WorkerIcons" ([[x, y, z], ...]), "WorkerStartPositions" ([{"position", "state"}, ...]).
  static const Engine::FieldTable<WorkerBuildingSettings>& Fields();
};

}  // namespace Game::Entities::Settings
