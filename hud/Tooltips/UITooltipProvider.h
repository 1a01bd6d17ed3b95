#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/di/ITickable.h"
#include "platform/ui/IPointerHandler.h"

namespace DI {
class SignalBus;
}

namespace Game::UI::Tooltip {

// Anything that shows a tooltip when a press is held on it (or the mouse rests over it) for half a
// second. The press timer runs in Tick, once a frame; a release or an exit hides the tooltip panel.
// What the tooltip says and where it points is the subclass's: the base shows nothing.
class UITooltipProvider : public Engine::Component, public ::UI::IPointerHandler, public DI::ITickable {
 public:
  static constexpr float DefaultPressDelay = 0.5f;

  void OnPointerDown() override;
  void OnPointerUp() override;
  // Counts the held press down by the frame time; at 0 it shows the tooltip, once per press.
  void Tick() override;
  void OnPointerEnter() override;
  void OnPointerExit() override;
  virtual std::string GetTooltipID() const { return _tooltipId; }
  virtual Engine::Vec3 GetTooltipPosition() const { return _tooltipPosition; }
  virtual void ShowTooltip() {}
  void HideTooltip();

  // The bus the tooltip signals go to; a provider without one shows and hides nothing.
  void SetSignalBus(DI::SignalBus& signalBus) { _signalBus = &signalBus; }
  void SetTooltipId(std::string id) { _tooltipId = std::move(id); }
  void SetTooltipPosition(Engine::Vec3 position) { _tooltipPosition = position; }
  bool IsPressed() const { return _isPressed; }

 protected:
  // Fires ShowTooltipSignal with this provider's position and id.
  void FireShowTooltip(bool isGlobalCanvas);

  bool _isPressed = false;
  float _pressDelay = DefaultPressDelay;
  float _timer = 0;
  DI::SignalBus* _signalBus = nullptr;
  std::string _tooltipId;
  Engine::Vec3 _tooltipPosition;
};

}  // namespace Game::UI::Tooltip
