#pragma once
#include "kernel/WindowManager/ILoadingLevelWindow.h"
#include "windows/WindowManager/RecordingWindow.h"

namespace Game::UI::Windows::LoadingLevelWindow {

// Stand-in for the level-loading window: shown with the hint index, told when the load is done.
class LoadingLevelWindow final : public RecordingWindowOf<ILoadingLevelWindow> {
 public:
  void Show(const std::vector<std::any>& args) override;
  // Marks the load complete (the real window starts its "tap to continue" animation).
  void StartTapToContinueAnim() { ++_tapToContinueCount; }

  // The hint index of the last Show; -1 when it carried none.
  int HintIndex() const { return _hintIndex; }
  int TapToContinueCount() const { return _tapToContinueCount; }

 private:
  int _hintIndex = -1;
  int _tapToContinueCount = 0;
};

}  // namespace Game::UI::Windows::LoadingLevelWindow
