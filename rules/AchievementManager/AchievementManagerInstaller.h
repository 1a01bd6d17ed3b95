#pragma once
#include <vector>

#include "platform/di/Installer.h"
#include "rules/AchievementManager/AchievementManager.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::AchievementManager {

// Declares AchievementsShowSignal and binds AchievementManager with the authored table (in its
// order), made when the scope is built.
class AchievementManagerInstaller final : public DI::Installer {
 public:
  struct InstallerSettings {
    std::vector<Achievement> Achievements;
  };
  AchievementManagerInstaller(InstallerSettings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "Achievements" [{"Event", "GoalCount"}].
  static InstallerSettings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  InstallerSettings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::AchievementManager
