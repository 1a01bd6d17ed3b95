#pragma once
#include "flow/GameManager/GameManager.h"
#include "flow/GameManager/GameManagerSettings.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
}

namespace Game::Managers::GameManager {

// Composes the game-state machine in its scope: the signal bus and the application-wide signals,
// GameManager on its own object, the state factories and their authored settings.
class GameManagerInstaller final : public DI::Installer {
 public:
  using Settings = GameManagerSettings;

  GameManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: see GameManagerSettings.
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::GameManager
