#pragma once
#include "kernel/WindowManager/IPauseWindow.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace DI {
class SignalBus;
}

namespace Game::UI::Windows::PauseWindow {

// Stand-in for the in-level pause menu; its skip button ends the level without stars.
class PauseWindow final : public RecordingWindowOf<IPauseWindow> {
 public:
  explicit PauseWindow(DI::SignalBus& signalBus) : _signalBus(signalBus) {}

  // Fires AllGoalsSkipSignal.
  void OnSkipClick();

 private:
  DI::SignalBus& _signalBus;
};

}  // namespace Game::UI::Windows::PauseWindow
