#include "hud/UITimeDisplay/UITimeDisplay.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::UI {

Engine::Vec3 UITimeDisplay::GetProgressBarPosition() const {
  // Looked up on every call: the bar may come and go with the scenes.
  if (Engine::GameObject* bar = _world.FindByName("TimeBar")) return bar->Position();
  return FallbackPosition;
}

}  // namespace Game::UI
