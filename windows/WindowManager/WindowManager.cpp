#include "windows/WindowManager/WindowManager.h"

#include <algorithm>

#include "frame/GameManager/GamePauseManager.h"
#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/di/SignalBus.h"
#include "windows/TutorialWindow/TutorialWindow.h"

namespace Game::UI::Windows {

using Managers::GameManager::GameState;

WindowManager::WindowManager(std::vector<IWindow*> windows, Managers::GameManager::GamePauseManager& gamePauseManager,
                             Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus)
    : _windows(std::move(windows)),
      _gamePauseManager(gamePauseManager),
      _gameManager(gameManager),
      _signalBus(signalBus) {
  _sceneUnloadSubscription =
      _signalBus.Subscribe<Managers::SceneManager::Signals::SceneUnloadSignal>([this] { OnSceneUnload(); });
}

void WindowManager::ShowWindow(IWindow& window, const std::vector<std::any>& args) {
  window.Show(args);
  OpenedWindows.push_back(&window);
  if (!_gamePauseManager.IsPaused()) _gamePauseManager.SetGamePaused(true);
  if (!OpenedWindows.empty()) _signalBus.Fire(Signals::InputWindowsSignal{true});
}

void WindowManager::Hide(IWindow& window) {
  window.Hide();
  OpenedWindows.erase(std::remove(OpenedWindows.begin(), OpenedWindows.end(), &window), OpenedWindows.end());
  if (!OpenedWindows.empty()) return;
  if (_gameManager.GetCurrentState() == GameState::Gameplay) _gamePauseManager.SetGamePaused(false);
  _signalBus.Fire(Signals::InputWindowsSignal{false});
}

void WindowManager::Register(IWindow& window) {
  if (std::find(_windows.begin(), _windows.end(), &window) == _windows.end()) _windows.push_back(&window);
}

void WindowManager::Unregister(IWindow& window) {
  _windows.erase(std::remove(_windows.begin(), _windows.end(), &window), _windows.end());
  OpenedWindows.erase(std::remove(OpenedWindows.begin(), OpenedWindows.end(), &window), OpenedWindows.end());
}

void WindowManager::OnSceneUnload() {
  // The pause flag stays as it is.
  for (IWindow* w : _windows)
    if (w->IsShowing()) w->Hide();
  OpenedWindows.clear();
}

bool WindowManager::IsTutorialWindowShowing() const {
  for (auto* window : OpenedWindows)
    if (auto* tutorial = dynamic_cast<TutorialWindow::TutorialWindow*>(window)) return tutorial->IsShowing();
  return false;
}

}  // namespace Game::UI::Windows
