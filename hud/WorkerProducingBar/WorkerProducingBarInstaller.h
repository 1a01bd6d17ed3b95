#pragma once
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

namespace Game::UI::WorkerProducingBar {

// Declares the kind's signals and, when its templates are authored, binds WorkerProducingBarManager, created at once:
// 2 "WorkerProducingBar" bars from ProducingBarPrefab under the game canvas's "WorkerProducingBar". A scene without the level HUD authors none and only gets the signals.
class WorkerProducingBarInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab ProducingBarPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  WorkerProducingBarInstaller(Settings settings, Context::InstallContext& context) : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::WorkerProducingBar
