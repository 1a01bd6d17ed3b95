#pragma once
#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"
#include "rules/TimeManager/TimeRestoreSettings.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::TimeManager {

// The level scene's timer: declares the timer signals and binds TimeManager with its authored
// times, the timeout and the extra-time handlers and the developer lose, each made when the scene's
// scope is built.
class TimeManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Managers::TimeManager::TimeRestoreSettings TimeRestoreSettings;
    // The effect at the time bar while extra time flows in.
    Engine::Prefab TimeIncreaseEffect;
  };

  TimeManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  // Authored fields: "TimeRestoreSettings" {"ResourceTimePairs": [{"Type": EResourceType name,
  // "Time": seconds}], "defaultTime", "HiddenTime"}, "TimeIncreaseEffect" {"prefab": path}.
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::TimeManager
