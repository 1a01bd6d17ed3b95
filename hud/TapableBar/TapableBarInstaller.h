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

namespace Game::UI::TapableBar {

// Declares the kind's signals and, when its templates are authored, binds TapableBarManager, created at once:
// 2 "TapableBar" bars from TapableBarPrefab under the game canvas's "TapableBar". A scene without the level HUD authors none and only gets the signals.
class TapableBarInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab TapableBarPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };
  TapableBarInstaller(Settings settings, Context::InstallContext& context) : _settings(std::move(settings)), _context(context) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::TapableBar
