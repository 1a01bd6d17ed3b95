#include "windows/FailWindow/FailWindow.h"

#include "kernel/GameManager/IGameManager.h"

namespace Game::UI::Windows::FailWindow {

void FailWindow::Show(const std::vector<std::any>& args) {
  RecordingWindowOf::Show(args);
  _params.reset();
  if (!args.empty())
    if (auto* params = std::any_cast<FailWindowParams>(&args.front())) _params = *params;
}

void FailWindow::OnMapClick() { _gameManager.ChangeState(Managers::GameManager::GameState::Map); }

}  // namespace Game::UI::Windows::FailWindow
