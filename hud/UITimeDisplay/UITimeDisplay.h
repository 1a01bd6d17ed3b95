#pragma once
#include "kernel/UITimeDisplay/IUITimeDisplay.h"

namespace Engine {
class World;
}

namespace Game::UI {

// The HUD's time bar. Until the HUD draws one, its mark is the scene object named "TimeBar" when
// the level has one, else a fixed point at the top of the view.
class UITimeDisplay final : public IUITimeDisplay {
 public:
  static constexpr Engine::Vec3 FallbackPosition{0, 4.5f, 0};

  explicit UITimeDisplay(Engine::World& world) : _world(world) {}
  Engine::Vec3 GetProgressBarPosition() const override;

 private:
  Engine::World& _world;
};

}  // namespace Game::UI
