#pragma once
#include "kernel/SpellManager/IUISpellBar.h"

namespace Engine {
class World;
}

namespace Game::UI {

// The HUD's spell bar. Until the HUD draws one, its mark is the scene object named "SpellBar" when
// the level has one, else a fixed point at the top right of the view.
class UISpellBar final : public IUISpellBar {
 public:
  static constexpr Engine::Vec3 FallbackPosition{8, 4.5f, 0};

  explicit UISpellBar(Engine::World& world) : _world(world) {}
  Engine::Vec3 GetPosition() const override;

 private:
  Engine::World& _world;
};

}  // namespace Game::UI
