#pragma once
#include "platform/di/Installer.h"
#include "rules/RateManager/RateManager.h"

namespace Engine {
class FieldReader;
}

namespace Game::Managers::RateManager {

// Binds RateManager with the authored rate levels, made when the application scope is built.
class RateManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    RateManager::RateSettings RateSettings;
  };
  explicit RateManagerInstaller(Settings settings) : _settings(std::move(settings)) {}
  // Authored fields: "RateSettings" {"Levels": [0-based levels]}.
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
};

}  // namespace Game::Managers::RateManager
