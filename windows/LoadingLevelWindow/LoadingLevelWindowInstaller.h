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

namespace Game::UI::Windows::LoadingLevelWindow {

// Gives the loading window bound by the window manager's installer its screen and its continue:
// a copy of LoadingLevelWindowPrefab placed under the child "LevelLoad" of the global canvas, the
// game manager it asks for the briefing, the gamepad's activity (when bound), and its per-frame
// step. Runs after WindowManagerInstaller in the same scope.
class LoadingLevelWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab LoadingLevelWindowPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  LoadingLevelWindowInstaller(Settings settings, Context::InstallContext& context)
      : _settings(std::move(settings)), _context(context) {}
  void InstallBindings(DI::Container& container) override;

  // Authored fields: "LoadingLevelWindowPrefab" {"prefab": path}.
  static Settings ReadSettings(const Engine::FieldReader& fields);

 private:
  Settings _settings;
  Context::InstallContext& _context;
};

}  // namespace Game::UI::Windows::LoadingLevelWindow
