/*
 * Draws one outline, setting its scale at once while its sprite arrives through a callback from
 * the icon locator. The first spawn finds the renderer and stores the object's scale, and later
 * spawns reuse both. Type and thickness are kept across despawning, so a reused outline asks for a
 * sprite only when the new look differs from its last one.
 */
#include "effects/FXOutlineManager/FXOutline.h"

#include <memory>

#include "kernel/UIIconLocator/IUIIconLocator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::FX {

void FXOutline::Construct(UI::IUIIconLocator* iconLocator, Render::SpriteRenderer* spriteRenderer) {
  _constructed = true;
  _uiIconLocator = iconLocator;
  _spriteRenderer = spriteRenderer;
  _initializedScale = GetGameObject().LocalScale();
}

Render::SpriteRenderer* FXOutline::GetSpriteRenderer() const {
  return static_cast<Render::SpriteRenderer*>(_spriteRenderer.Get());
}

void FXOutline::OnSpawn(const OutlineLook& look) {
  if (!_constructed) Construct(look.IconLocator, GetGameObject().GetInChildren<Render::SpriteRenderer>(true));
  Reinitialize(look.Type, look.Thickness, look.Size);
}

void FXOutline::Reinitialize(Effects::EOutlineType type, Effects::EOutlineThickness thickness, float size) {
  // Multiplies the stored scale, not the current one, so repeated calls do not add up: size 1.5
  // set twice gives 1.5, not 2.25.
  GetGameObject().SetLocalScale(_initializedScale * size);
  if (type == _currentType && thickness == _currentThickness) return;
  _currentType = type;
  _currentThickness = thickness;
  if (!_uiIconLocator) return;
  // With requests 1 and 2 pending, the answer to 1 finds _latestRequest at 2 and is dropped, even
  // if it arrives last.
  const uint32_t request = ++_latestRequest;
  const Engine::Handle<Engine::Component> alive(this);
  _uiIconLocator->GetOutlineIconAsync(type, thickness, [alive, request](std::shared_ptr<const Render::Sprite> sprite) {
    auto* outline = static_cast<FXOutline*>(alive.Get());
    if (!outline || request != outline->_latestRequest) return;  // gone, or another look was asked for since
    if (Render::SpriteRenderer* renderer = outline->GetSpriteRenderer()) renderer->SetSprite(std::move(sprite));
  });
}

void FXOutline::OnDespawn() { GetGameObject().SetLocalScale(_initializedScale); }

}  // namespace Game::FX
