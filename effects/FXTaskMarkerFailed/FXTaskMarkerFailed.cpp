/*
 * Places a pooled marker at its target's marker position and finds the sprite that its manager
 * fades.
 */
#include "effects/FXTaskMarkerFailed/FXTaskMarkerFailed.h"

#include "kernel/Interactable/TaskMarkerPosition.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::FX {

Render::SpriteRenderer* FXTaskMarkerFailed::GetSpriteRenderer() {
  // A search that found nothing counts too, so the children are searched once.
  if (!_looked) {
    _looked = true;
    _spriteRenderer = GetGameObject().GetInChildren<Render::SpriteRenderer>(true);
  }
  return static_cast<Render::SpriteRenderer*>(_spriteRenderer.Get());
}

void FXTaskMarkerFailed::OnSpawn(Managers::TaskManager::ITaskTarget* const& target) {
  // The previous use faded this sprite to alpha 0; without the reset a reused marker would be
  // invisible.
  if (Render::SpriteRenderer* sprite = GetSpriteRenderer()) sprite->SetColor(Engine::Color::White());
  if (!target) return;
  GetGameObject().SetPosition(Entities::Interactable::TaskMarkerPositionOf(*target));
}

}  // namespace Game::FX
