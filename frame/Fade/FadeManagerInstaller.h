#pragma once
#include <cstdint>

#include "platform/core/SceneData.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::FadeManager {

// Binds FadeManager with its overlay: a copy of FaderPrefab placed under the child "Fade" of the
// global canvas when the manager is built.
class FadeManagerInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab FaderPrefab;
    int32_t FadeSpeed = 3;  // alpha units per second
    static const Engine::FieldTable<Settings>& Fields();
  };

  FadeManagerInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "FaderPrefab" {"prefab": path}, "FadeSpeed" (int).
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::Managers::FadeManager
