#pragma once

namespace Engine {
class Engine;
}
namespace Render {
class IImageDecoder;
}
namespace Tween {
class TweenSystem;
}

namespace Game::Managers::InputManager {
class PickRules;
}

namespace Game {

// The platform services the frame's authored components are built with. All must outlive the
// component registry's use.
struct FramePlatform {
  ::Engine::Engine& Engine;
  ::Tween::TweenSystem& Tweens;
  const ::Render::IImageDecoder& ImageDecoder;
  // What picking knows of the higher subsystems' kinds, filled by their registrations.
  Managers::InputManager::PickRules& Picks;
  // The game program plays the levels by itself: the input installer binds the simulated pointer
  // in place of touches.
  bool AutoPlay = false;
};

}  // namespace Game
