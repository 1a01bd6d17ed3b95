/*
 * Extends the life refill with a play button that takes the restore button's place once a life is
 * there. Init and Show start with restore visible, and a lives signal with a positive count swaps
 * the buttons while the window is showing. Play, cancel and a successful restore each hide the
 * window, and the game state decides what follows.
 */
#include "windows/BuyLifeWindow/NotLifeWindow.h"

#include "frame/Localization/LocalizationSystem.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/LifesManager/LifesManager.h"
#include "rules/LifesManager/Signals/LifesChangedSignal.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::BuyLifeWindow {

using Managers::GameManager::GameState;

void NotLifeWindow::Init() {
  // Has to change before the base Init, which localises the texts with this prefix.
  _localKitPreffix = "ui.window.notlife.";
  // The play button first: the base texts are localised at the end of its Init.
  _playButton = &_common->Require<::UI::Button>("Panel/PlayButton", "Button");
  _playText = &_common->Require<::UI::Text>("Panel/PlayButton/Label", "Text");
  BuyLifeWindow::Init();
  _common->AddButton(*_playButton, [this] { OnPlayClick(); });
  SwapButtons(false);
}

void NotLifeWindow::Localize() {
  BuyLifeWindow::Localize();
  _playText->SetText(_localizationSystem->_("ui.window.notlife.play"));
}

void NotLifeWindow::SwapButtons(bool play) {
  _playButton->GetGameObject().SetActive(play);
  _restoreButton->GetGameObject().SetActive(!play);
}

void NotLifeWindow::Show(const std::vector<std::any>& args) {
  BuyLifeWindow::Show(args);
  // The last showing may have ended with the play button up, so each opening goes back to restore.
  SwapButtons(false);
}

void NotLifeWindow::OnLifesChanged(const Managers::LifesManager::Signals::LifesChangedSignal& signal) {
  // Infinite lives come as the largest count, above 0 as well.
  if (IsShowing() && signal.Count > 0) SwapButtons(true);
}

void NotLifeWindow::ShowBriefingInMenu() {
  if (_gameManager->GetCurrentState() == GameState::Menu) _windowManager->Show<BriefingWindow::BriefingWindow>();
}

void NotLifeWindow::OnRestoreClick() {
  if (_lifesManager->IsFull()) return;
  // TryRestore has already asked for this window to be hidden when it returns true, so the
  // briefing is requested after that.
  if (TryRestore()) ShowBriefingInMenu();
}

void NotLifeWindow::OnPlayClick() {
  if (!_lifesManager->IsLifes()) return;
  _windowManager->Hide(*this);
  // From GameOver the level loads without a briefing; from any other state the briefing opens
  // first.
  if (_gameManager->GetCurrentState() == GameState::GameOver)
    _gameManager->ChangeState(GameState::LevelLoading);
  else
    _windowManager->Show<BriefingWindow::BriefingWindow>();
}

void NotLifeWindow::OnCancelClick() {
  _windowManager->Hide(*this);
  ShowBriefingInMenu();
}

}  // namespace Game::UI::Windows::BuyLifeWindow
