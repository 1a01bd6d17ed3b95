#pragma once
#include "kernel/FXOutline/EOutlineType.h"
#include "platform/core/Math.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Offset, scale and line width of the object's outline.
struct OutlineSettings {
  Engine::Vec3 Position;
  float Size = 1;
  Effects::EOutlineThickness Thickness = Effects::EOutlineThickness::Fat;

  // "Position", "Size", "Thickness" (by name).
  static const Engine::FieldTable<OutlineSettings>& Fields();
};

}  // namespace Game::Entities::Settings
