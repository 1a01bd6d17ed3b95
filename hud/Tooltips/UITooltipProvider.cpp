/*
 * Times a held press or a resting pointer and sends the tooltip signals. A press or an entry
 * restarts the full delay, Tick counts it down, and a release or an exit disarms it and hides the
 * tooltip.
 */
#include "hud/Tooltips/UITooltipProvider.h"

#include "hud/Tooltips/Signals/TooltipSignals.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"

namespace Game::UI::Tooltip {

void UITooltipProvider::OnPointerDown() {
  _isPressed = true;
  _timer = _pressDelay;
}

void UITooltipProvider::OnPointerEnter() {
  _isPressed = true;
  _timer = _pressDelay;
}

void UITooltipProvider::OnPointerUp() {
  _isPressed = false;
  _timer = _pressDelay;
  HideTooltip();
}

void UITooltipProvider::OnPointerExit() {
  _isPressed = false;
  _timer = _pressDelay;
  HideTooltip();
}

void UITooltipProvider::Tick() {
  if (!_isPressed) return;
  // With a delay of 0.5 and frames of 0.2 the timer goes 0.3, 0.1, -0.1, so the tooltip shows on
  // the third frame.
  if (_timer > 0) _timer -= GetWorld().Time().DeltaTime();
  if (_timer > 0) return;
  ShowTooltip();
  _isPressed = false;
}

void UITooltipProvider::HideTooltip() {
  // Sent even if the delay never ran out, and it names no tooltip.
  if (_signalBus) _signalBus->Fire(Signals::HideTooltipSignal{});
}

void UITooltipProvider::FireShowTooltip(bool isGlobalCanvas) {
  if (_signalBus) _signalBus->Fire(Signals::ShowTooltipSignal{GetTooltipPosition(), GetTooltipID(), isGlobalCanvas});
}

}  // namespace Game::UI::Tooltip
