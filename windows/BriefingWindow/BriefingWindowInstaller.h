#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows::BriefingWindow {

// Fills the briefing's own scope: the window, made at once from its template under the global
// canvas's child "Windows", and its goal list (the BrifingGoals among the template's children),
// bound for the window alone.
class BriefingWindowInstaller final : public DI::Installer {
 public:
  BriefingWindowInstaller(Engine::Prefab prefab, Engine::Engine& engine, Tween::TweenSystem& tweens)
      : _prefab(std::move(prefab)), _engine(engine), _tweens(tweens) {}
  void InstallBindings(DI::Container& container) override;

 private:
  Engine::Prefab _prefab;
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows::BriefingWindow
