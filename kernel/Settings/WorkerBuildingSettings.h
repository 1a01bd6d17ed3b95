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

  // The start entry of a worker slot; none past the authored ones.
  const StartPosition* StartPositionOf(int slot) const;
  // Where the worker of a slot stands, for a building at `at`: its start offset from the building,
  // or the building itself past the authored entries.
  Engine::Vec3 StandPosition(int slot, Engine::Vec3 at) const;
  // Every slot's stand position, in slot order.
  std::vector<Engine::Vec3> StandPositions(Engine::Vec3 at) const;

  // Mirrors the icons: negates the x offset of every entry of WorkerIcons, in place.
  void ReverseIcon();

  // "WorkerIcons" ([[x, y, z], ...]), "WorkerStartPositions" ([{"position", "state"}, ...]).
  static const Engine::FieldTable<WorkerBuildingSettings>& Fields();
};

}  // namespace Game::Entities::Settings
