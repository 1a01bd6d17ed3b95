/*
 * Remembers a star's original anchors and restores them, with scale and rotation, when it returns
 * to the pool.
 */
#include "effects/FXWinStarManager/FXWinStar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Game::FX {

// The anchors must be read before a flight changes them, as OnDespawn restores these values.
void FXWinStar::OnCreated() {
  auto* rect = GetGameObject().Get<::UI::RectTransform>();
  _rectTransform = rect;
  if (rect) {
    _anchorMin = rect->AnchorMin();
    _anchorMax = rect->AnchorMax();
  }
}

::UI::RectTransform* FXWinStar::GetRectTransform() const { return static_cast<::UI::RectTransform*>(_rectTransform.Get()); }

void FXWinStar::OnSpawn(const Engine::Vec3& position) { GetGameObject().SetPosition(position); }

void FXWinStar::OnDespawn() {
  // Without a rectangle only scale and rotation are reset.
  if (::UI::RectTransform* rect = GetRectTransform()) {
    rect->SetAnchorMin(_anchorMin);
    rect->SetAnchorMax(_anchorMax);
  }
  GetGameObject().SetLocalScale({1, 1, 1});
  GetGameObject().SetLocalRotation(Engine::Quat::Identity());
}

}  // namespace Game::FX
