#pragma once
#include "kernel/Settings/GoalAttentionSettings.h"
#include "platform/core/Math.h"

namespace Game::Entities::Interactable::Interfaces {

// Where and how big the goal attention marker over the object is.
class IGoalAttentionSettingsProvider {
 public:
  virtual ~IGoalAttentionSettingsProvider() = default;
  virtual Engine::Vec3 GetGoalAttentionPosition() const = 0;
  virtual Settings::ScaleSettings GetScaleSettings() const = 0;
  // The marker's scale factor (it is only ever read as a float).
  virtual float GetScaleSettingsParam() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
