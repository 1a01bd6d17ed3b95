#pragma once
#include <string>

#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
}

namespace Game::UI::AchievementDisplay {

// Fills one row's scope: the row's achievement id (bound as the string "AchievementID") and the row
// itself, a new copy of the row template under the achievements window's
// "Window/ScrollView/Viewport/AchievementSlots".
class UIAchievementsDisplaySlotInstaller final : public DI::Installer {
 public:
  static constexpr const char* RowTemplateId = "AchievementInst";
  static constexpr const char* AchievementIdName = "AchievementID";
  static constexpr const char* SlotsPath = "Window/ScrollView/Viewport/AchievementSlots";

  UIAchievementsDisplaySlotInstaller(std::string achievementId, Engine::Prefab achievementPrefab, Engine::Engine& engine)
      : AchievementID(std::move(achievementId)), AchievementPrefab(std::move(achievementPrefab)), _engine(engine) {}
  void InstallBindings(DI::Container& container) override;

  std::string AchievementID;
  Engine::Prefab AchievementPrefab;

 private:
  Engine::Engine& _engine;
};

}  // namespace Game::UI::AchievementDisplay
