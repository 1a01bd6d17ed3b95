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

namespace Game::UI::Windows::ChestStarWindow {

// Binds a chest's window for a scene that has the economy (the menu, a level, the gallery): a copy
// of its template under the global canvas's child "Windows", built over the scene's economy,
// registered at once and gone with the scene's scope (after paying the coins still flying).
// `TWindow` names its template's field (`PrefabField`) and is bound under its own type.
template <typename TWindow>
class ChestWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab Prefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  ChestWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::ChestStarWindow
