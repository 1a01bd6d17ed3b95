#pragma once
#include <cstdint>

#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}

namespace Game::Managers::FadeManager {

// Binds FadeManager with its overlay: a copy of FaderPrefab placed under the child "Fade" of the
// global canvas when the manager is built.
class FadeManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab FaderPrefab;
    int32_t FadeSpeed = 3;  // alpha units per second
  };

  FadeManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::FadeManager
