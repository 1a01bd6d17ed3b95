#pragma once
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Centre offset and radius of the zone in which a moving enemy scares workers.
struct ScarySettings {
  Engine::Vec3 Position;
  float Size = 1;

  // "Position", "Size".
  static const Engine::FieldTable<ScarySettings>& Fields();
};

}  // namespace Game::Entities::Settings
