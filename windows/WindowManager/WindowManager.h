#pragma once
#include <any>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::GameManager {
class IGameManager;
class GamePauseManager;
}  // namespace Game::Managers::GameManager

namespace Game::UI::Windows {

// Shows and hides the registered windows by type. Showing any window pauses the game; hiding the
// last open one resumes it only during Gameplay.
class WindowManager final : public IWindowManager {
 public:
  WindowManager(std::vector<IWindow*> windows, Managers::GameManager::GamePauseManager& gamePauseManager,
                Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus);

  // The windows shown and not yet hidden, in the order shown (a window shown twice is listed twice).
  std::vector<IWindow*> OpenedWindows;

  using IWindowManager::Hide;
  void Hide(IWindow& window) override;
  const std::vector<IWindow*>& GetOpenedWindows() const override { return OpenedWindows; }
  bool HasOpenedWindows() const override { return !OpenedWindows.empty(); }
  bool IsTutorialWindowShowing() const override;

  // A window that lives elsewhere joins the registered ones; it must outlive the manager or leave.
  void Register(IWindow& window);
  void Unregister(IWindow& window);

 private:
  void ShowWindow(IWindow& window, const std::vector<std::any>& args) override;
  const std::vector<IWindow*>& RegisteredWindows() const override { return _windows; }
  void OnSceneUnload();

  std::vector<IWindow*> _windows;
  Managers::GameManager::GamePauseManager& _gamePauseManager;
  Managers::GameManager::IGameManager& _gameManager;
  DI::SignalBus& _signalBus;
  DI::Subscription _sceneUnloadSubscription;
};

}  // namespace Game::UI::Windows
