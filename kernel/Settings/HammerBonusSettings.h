#pragma once
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Offset of the hammer icon.
struct HammerBonusSettings {
  Engine::Vec3 Position;

  // "Position".
  static const Engine::FieldTable<HammerBonusSettings>& Fields();
};

}  // namespace Game::Entities::Settings
