#pragma once
#include <string>

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::BuildingManager {

// Where one upgradable building of a level starts and how far it may go, found by its goal tag.
struct BuildingLevelSettings {
  std::string Tag;
  int StartState = 0;
  int MaximumState = 0;
  // Authored fields: "Tag", "StartState", "MaximumState".
  static const Engine::FieldTable<BuildingLevelSettings>& Fields();
};

}  // namespace Game::Managers::BuildingManager
