#include "effects/FXHammerManager/FXHammer.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::FX {

Render::SpriteRenderer* FXHammer::GetSpriteRenderer() {
  if (!_looked) {
    // First asked before any fade touched it: the colour is still the template's.
    _looked = true;
    auto* sprite = GetGameObject().GetInChildren<Render::SpriteRenderer>(true);
    _spriteRenderer = sprite;
    if (sprite) _templateAlpha = sprite->GetColor().a;
  }
  return static_cast<Render::SpriteRenderer*>(_spriteRenderer.Get());
}

void FXHammer::OnSpawn() {
  if (Render::SpriteRenderer* sprite = GetSpriteRenderer()) {
    Engine::Color c = sprite->GetColor();
    c.a = _templateAlpha;
    sprite->SetColor(c);
  }
}


}  // namespace Game::FX
