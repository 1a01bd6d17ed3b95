#pragma once
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Offsets of the straight and the round progress bar from the state's position.
struct ProgressBarSettings {
  Engine::Vec3 Position;
  Engine::Vec3 PositionRoundBar;

  // "Position", "PositionRoundBar".
  static const Engine::FieldTable<ProgressBarSettings>& Fields();
};

}  // namespace Game::Entities::Settings
