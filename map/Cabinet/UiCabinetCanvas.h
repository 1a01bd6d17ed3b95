#pragma once
#include "frame/Canvases/CanvasCamera.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}

namespace Game::UI::GameCanvas {

// The cabinet's interface canvas: drawn through the interface camera, it puts every item's price
// button over its item once the screen is built. While no window is open the pad's directions move
// the selection among the price buttons and its accept presses the selected one.
class UiCabinetCanvas final : public CanvasCamera {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(Managers::CameraManager::InterfaceCamera& interfaceCamera, ::UI::Canvas& canvas,
                 DI::SignalBus& signalBus);
  void OnStart() override;
  void OnDestroyed() override { _inputDown = {}; }

  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

 protected:
  ::UI::Canvas* ResolveCanvas(DI::Resolver& resolver) override;

 private:
  DI::SignalBus* _signalBus = nullptr;
  bool _isAligned = false;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::GameCanvas
