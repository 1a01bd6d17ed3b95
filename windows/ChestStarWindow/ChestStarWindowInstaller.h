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

// Binds the star chest's window for a scene that has the economy (the menu, a level, the gallery):
// made at once from its template under the global canvas's child "Windows", gone with the scene.
class ChestStarWindowInstaller final : public DI::Installer {
 public:
  struct Settings {
    Engine::Prefab ChestStarWindowPrefab;
    static const Engine::FieldTable<Settings>& Fields();
  };

  ChestStarWindowInstaller(Settings settings, Context::InstallContext& context, Tween::TweenSystem& tweens)
      : _settings(std::move(settings)), _context(context), _tweens(tweens) {}
  static Settings ReadSettings(const Engine::FieldReader& fields);
  void InstallBindings(DI::Container& container) override;

 private:
  Settings _settings;
  Context::InstallContext& _context;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::ChestStarWindow
