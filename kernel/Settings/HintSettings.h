#pragma once
#include "kernel/UIHint/EHintPositionType.h"
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Offsets of a hint, or of the tutorial arrow, on each side of the state.
struct HintSettings {
  Engine::Vec3 UpPosition;
  Engine::Vec3 RightPosition;
  Engine::Vec3 DownPosition;
  Engine::Vec3 LeftPosition;

  // The offset of that side; the upper one for Up and for any value outside the enumeration.
  Engine::Vec3 GetPosition(UI::EHintPositionType type) const;

  // "UpPosition", "RightPosition", "DownPosition", "LeftPosition".
  static const Engine::FieldTable<HintSettings>& Fields();
};

}  // namespace Game::Entities::Settings
