#pragma once
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Offsets of the task marker and of its cancel button.
struct TaskMarkerSettings {
  Engine::Vec3 Position;
  Engine::Vec3 CancelButtonPosition{0, 1, 0};

  // "Position", "CancelButtonPosition".
  static const Engine::FieldTable<TaskMarkerSettings>& Fields();
};

}  // namespace Game::Entities::Settings
