#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

#include <stdexcept>

#include "frame/Gamepad/IGamepadActivity.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace Game::UI::Windows::LoadingLevelWindow {

using Managers::GameManager::GameState;

void LoadingLevelWindow::Construct(Managers::GameManager::IGameManager& gameManager,
                                   const Managers::GamepadInputManager::IGamepadActivity* gamepad) {
  _gameManager = &gameManager;
  _gamepad = gamepad;
}

void LoadingLevelWindow::AttachView(Engine::GameObject& view) {
  auto* continueObject = view.Find("ContinueButton");
  auto* button = continueObject ? continueObject->Get<::UI::Button>() : nullptr;
  if (!button) throw std::runtime_error(view.Path() + ": the loading window has no \"ContinueButton\" with a Button");
  _view = &view;
  _continueListener = button->AddListener([this] { OnClickContinue(); });
  SetViewActive(IsShowing());
  ShowCaption();
}

void LoadingLevelWindow::Show(const std::vector<std::any>& args) {
  // Shown again while it is still up over a finished load (a state that lists it again after the
  // unload sweep): the load stays complete, or nothing could close it any more.
  const bool keepComplete = IsShowing() && _isLoadingComplete;
  RecordingWindowOf::Show(args);
  _hintIndex = -1;
  if (!args.empty())
    if (auto* index = std::any_cast<int>(&args.front())) _hintIndex = *index;
  _isLoadingComplete = keepComplete;
  SetViewActive(true);
  ShowCaption();
}

void LoadingLevelWindow::Hide() {
  if (!_isLoadingComplete) return;
  Close();
  // In the briefing this is a repeat that only logs; while boosters apply it is refused.
  if (_gameManager) _gameManager->ChangeState(GameState::PreGameplay);
}

void LoadingLevelWindow::StartTapToContinueAnim() {
  ++_tapToContinueCount;
  _isLoadingComplete = true;
  ShowCaption();
}

void LoadingLevelWindow::OnClickContinue() {
  if (_isLoadingComplete) Hide();
}

void LoadingLevelWindow::CloseWithoutLevel() {
  if (IsShowing()) Close();
}

void LoadingLevelWindow::Tick() {
  if (!_isLoadingComplete || !IsShowing() || !_gameManager || !_gamepad || !_gamepad->HadRecentInput()) return;
  const GameState state = _gameManager->GetCurrentState();
  if (state == GameState::LevelLoading || state == GameState::PreGameplay || state == GameState::BoosterApplying)
    Hide();
}

void LoadingLevelWindow::Close() {
  RecordingWindowOf::Hide();
  SetViewActive(false);
}

void LoadingLevelWindow::SetViewActive(bool active) {
  if (auto* view = _view.Get()) view->SetActive(active);
}

void LoadingLevelWindow::ShowCaption() {
  auto* view = _view.Get();
  if (!view) return;
  if (auto* loading = view->Find("Loading")) loading->SetActive(!_isLoadingComplete);
  if (auto* prompt = view->Find("TapToContinue")) prompt->SetActive(_isLoadingComplete);
}

}  // namespace Game::UI::Windows::LoadingLevelWindow
