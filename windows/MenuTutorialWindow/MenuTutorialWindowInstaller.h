#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Context {
struct InstallContext;
}
namespace Engine {
class FieldReader;
template <typename T>
class FieldTable;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows::MenuTutorialWindow {

// Binds the menu tutorial for the scene: a copy of its template under the global canvas's child
// "Windows", registered at once and gone with the scene's scope.
class MenuTutorialWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab MenuTutorialWindowPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  MenuTutorialWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::MenuTutorialWindow
