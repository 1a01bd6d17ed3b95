#pragma once
#include "platform/core/SceneDataFwd.h"
#include "platform/di/Installer.h"

namespace Engine {
class Engine;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI::Windows {

// What a window's installer is given to fill the window's own scope: its template, the engine that
// copies it and the tweens its fades run on.
class WindowInstaller : public DI::Installer {
 public:
  WindowInstaller(Engine::Prefab prefab, Engine::Engine& engine, Tween::TweenSystem& tweens)
      : _prefab(std::move(prefab)), _engine(engine), _tweens(tweens) {}

 protected:
  Engine::Prefab _prefab;
  Engine::Engine& _engine;
  Tween::TweenSystem& _tweens;
};

}  // namespace Game::UI::Windows
