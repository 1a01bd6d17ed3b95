#include "windows/WinWindow/WinWindow.h"

#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Windows::WinWindow {

using Managers::GameManager::GameState;

void WinWindow::Show(const std::vector<std::any>& args) {
  RecordingWindowOf::Show(args);
  _params.reset();
  if (!args.empty())
    if (auto* params = std::any_cast<WinWindowParams>(&args.front())) _params = *params;
}

void WinWindow::OnPlayClick() {
  auto* storage = _saveManager.GetActiveStorage();
  if (!_params || !storage) return;
  const int c = _params->CurrentLevel;
  const auto& settings = _gameSettings.GetGameSettings();
  const int L = settings.ChapterLength, F = settings.FirstBonusLevel, B = settings.LastBonusLevel,
            M = settings.MaxLevel;
  if (c == F || c == M + 1) {
    _windowManager->Hide(*this);
    storage->SetCurrentComics(c > B ? 6 : 4);
    _gameManager.ChangeState(GameState::Comics);
    return;
  }
  const int chapter = storage->GetCurrentChapter();
  GameState next = GameState::LevelLoading;
  if (c == (chapter + 1) * L && c < F) next = GameState::Map;
  else if (F <= c && c <= B + 1) next = GameState::Map;
  else if (c > M) next = GameState::Map;
  _gameManager.ChangeState(next);
  _windowManager->Hide(*this);
}

}  // namespace Game::UI::Windows::WinWindow
