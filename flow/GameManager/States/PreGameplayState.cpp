/*
 * Opens the briefing on entry, then polls on every tick until the player's input may start the
 * level, and hides the pre-gameplay window on the way out. Tick reads the input, scene and window
 * states and asks the game manager for the change.
 */
#include "flow/GameManager/States/PreGameplayState.h"

#include "flow/GameManager/GameManager.h"
#include "frame/Gamepad/IGamepadActivity.h"
#include "frame/Input/IInputManager.h"
#include "frame/SceneManager/SceneManager.h"
#include "windows/BriefingWindow/BriefingWindow.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"
#include "windows/PreGameplayWindow/PreGameplayWindow.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::Managers::GameManager::States {

using UI::Windows::BriefingWindow::BriefingWindow;
using UI::Windows::LoadingLevelWindow::LoadingLevelWindow;
using UI::Windows::PreGameplayWindow::PreGameplayWindow;

void PreGameplayState::Start() { _windowManager.Show<BriefingWindow>(); }

void PreGameplayState::Tick() {
  bool input = _inputManager.IsPointerDown() || (_gamepad && _gamepad->HadRecentInput());
  // Input is not remembered: a press made while the scene or a window still blocks is lost unless
  // a later tick reports it too.
  if (!input || _gameManager.GetCurrentState() != GameState::PreGameplay || !_sceneManager.IsReady()) return;
  if (_windowManager.GetWindow<BriefingWindow>().IsShowing()) return;
  if (_windowManager.GetWindow<LoadingLevelWindow>().IsShowing()) return;
  _gameManager.ChangeState(GameState::Gameplay);
}

void PreGameplayState::Dispose() { _windowManager.Hide<PreGameplayWindow>(); }

}  // namespace Game::Managers::GameManager::States
