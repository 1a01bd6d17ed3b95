#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// The size of an object's goal attention marker (there is no 0).
enum class ScaleSettings : int32_t { Normal = 1, Big = 2, Biggest = 3 };

// The marker's scale factor for each size.
struct ScaleParamState {
  static constexpr float Normal = 0.8f;
  static constexpr float Big = 1.0f;
  static constexpr float Biggest = 2.0f;
};

// Size and offset of the goal attention marker.
struct GoalAttentionSettings {
  Settings::ScaleSettings ScaleSettings = Settings::ScaleSettings::Normal;
  Engine::Vec3 Position;

  // "ScaleSettings" (by name), "Position".
  static const Engine::FieldTable<GoalAttentionSettings>& Fields();
};

}  // namespace Game::Entities::Settings
