#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/SceneDataFwd.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// The dropped resource object, where its flight starts and ends, and the name of an icon
// that replaces the resource's own (empty: none).
struct ResourceDropSettings {
  Engine::Prefab ResourceTemplate;
  Engine::Vec3 StartDropPosition;
  Engine::Vec3 EndDropPosition;
  std::string OverrideIcon;

  // "ResourceTemplate", "StartDropPosition", "EndDropPosition", "OverrideIcon".
  static const Engine::FieldTable<ResourceDropSettings>& Fields();
};

}  // namespace Game::Entities::Settings
