/*
 * Shows a window element's tooltip once the pointer has stayed on it for the delay. Entering arms
 * this class's own flag and timer rather than the base's, and Update counts them down; leaving
 * disarms them and hides the tooltip.
 */
#include "hud/Tooltips/TooltipComponent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace Game::UI::Tooltip {

void TooltipComponent::OnPointerEnter() {
  _isTouchPressed = true;
  _tooltipTimer = _touchPressDelay;
}

void TooltipComponent::OnPointerExit() {
  _isTouchPressed = false;
  _tooltipTimer = _touchPressDelay;
  HideTooltip();
}

void TooltipComponent::Update() {
  if (!_isTouchPressed) return;
  if (_tooltipTimer > 0) _tooltipTimer -= GetWorld().Time().DeltaTime();
  if (_tooltipTimer > 0) return;
  ShowTooltip();
  // Disarmed after showing, so the tooltip is not fired again until the pointer enters anew.
  _isTouchPressed = false;
}

Engine::Vec3 TooltipComponent::GetTooltipPosition() const {
  // Read at the moment of showing, so an element that has moved is still pointed at correctly.
  if (const auto* rect = _rectTransform.Get()) return rect->GetGameObject().Position();
  return GetGameObject().Position();
}

void TooltipComponent::ShowTooltip() { FireShowTooltip(_isGlobalCanvas); }

void TooltipComponent::SetRectTransform(::UI::RectTransform* rectTransform) { _rectTransform = rectTransform; }

}  // namespace Game::UI::Tooltip
