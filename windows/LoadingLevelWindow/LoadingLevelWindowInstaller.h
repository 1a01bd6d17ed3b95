#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows::LoadingLevelWindow {

// Fills the loading screen's own scope: the window, made at once from its template under the
// global canvas's child "LevelLoad" (not "Windows": the screen covers the other windows).
class LoadingLevelWindowInstaller final : public DI::Installer {
 public:
  LoadingLevelWindowInstaller(Engine::Prefab prefab, Engine::Engine& engine, Tween::TweenSystem& tweens)
      : _prefab(std::move(prefab)), _engine(engine), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Engine::Prefab _prefab;
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::LoadingLevelWindow
