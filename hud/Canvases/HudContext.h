#pragma once

namespace Engine {
class Engine;
}
namespace Tween {
class TweenSystem;
}

namespace Game::UI {

// What the HUD's components take from the engine besides their scope's services; bound by the
// canvas installers for the components made below the canvases.
struct HudContext {
  Engine::Engine& Engine;
  Tween::TweenSystem& Tweens;
};

}  // namespace Game::UI
