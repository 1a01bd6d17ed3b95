#include "hud/UISpellBar/UISpellBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Game::UI {

Engine::Vec3 UISpellBar::GetPosition() const {
  // Looked up on every call: the bar may come and go with the scenes.
  if (Engine::GameObject* bar = _world.FindByName("SpellBar")) return bar->Position();
  return FallbackPosition;
}

}  // namespace Game::UI
