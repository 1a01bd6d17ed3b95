#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace Game::UI::Windows::LoadingLevelWindow {

void LoadingLevelWindow::Show(const std::vector<std::any>& args) {
  RecordingWindowOf::Show(args);
  _hintIndex = -1;
  if (!args.empty())
    if (auto* index = std::any_cast<int>(&args.front())) _hintIndex = *index;
}

}  // namespace Game::UI::Windows::LoadingLevelWindow
