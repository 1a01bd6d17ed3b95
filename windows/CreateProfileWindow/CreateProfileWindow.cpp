#include "windows/CreateProfileWindow/CreateProfileWindow.h"

namespace Game::UI::Windows::CreateProfileWindow {

void CreateProfileWindow::Show(const std::vector<std::any>& args) {
  RecordingWindow::Show(args);
  _params.reset();
  if (!args.empty())
    if (auto* params = std::any_cast<CreateProfileWindowParams>(&args.front())) _params = *params;
}

}  // namespace Game::UI::Windows::CreateProfileWindow
