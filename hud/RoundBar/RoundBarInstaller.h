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

namespace Game::UI::RoundBar {

// Declares the kind's signals and, when its templates are authored, binds RoundBarManager, created at once:
// 5 "RoundBar" bars from InteractionBarPrefab under the game canvas's "RoundBar". A scene without the level HUD authors none and only gets the signals.
class RoundBarInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab InteractionBarPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  RoundBarInstaller(Settings settings, Context::InstallContext& context) : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::RoundBar
