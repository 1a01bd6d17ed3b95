#pragma once
#include <string>

#include "hud/Tooltips/UITooltipProvider.h"
#include "platform/core/Object.h"

namespace UI {
class RectTransform;
}

namespace Game::UI::Tooltip {

// The tooltip of an element of a window: the pointer entering it (a finger pressing it, the mouse
// over it) for half a second shows the tooltip on the global canvas, beside the element; the
// pointer leaving it or a release hides it. Windows are no scope's tickables: the component counts
// down in its own frame step.
class TooltipComponent : public UITooltipProvider {
 public:
  void Construct(DI::SignalBus& signalBus) { SetSignalBus(signalBus); }

  void OnPointerEnter() override;
  void OnPointerExit() override;
  std::string GetTooltipID() const override { return _tooltipId; }
  // The world position of the element the tooltip points at; the component's own without one.
  Engine::Vec3 GetTooltipPosition() const override;
  void ShowTooltip() override;
  void Update() override;

  void SetRectTransform(::UI::RectTransform* rectTransform);
  bool IsTouchPressed() const { return _isTouchPressed; }

 protected:
  bool _isGlobalCanvas = true;
  float _touchPressDelay = DefaultPressDelay;
  bool _isTouchPressed = false;
  float _tooltipTimer = 0;
  Engine::Handle<Engine::Component> _rectTransform;
};

}  // namespace Game::UI::Tooltip
