#pragma once
#include "kernel/WindowManager/IOpenedWindows.h"
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"
#include "platform/di/TypeName.h"
#include "windows/WindowManager/IWindow.h"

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
class WindowManager final : public IOpenedWindows {
 public:
  WindowManager(std::vector<IWindow*> windows, Managers::GameManager::GamePauseManager& gamePauseManager,
                Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus);

  // The windows shown and not yet hidden, in the order shown (a window shown twice is listed twice).
  std::vector<IWindow*> OpenedWindows;

  // Throws std::runtime_error "Window {0} is not registered." when no window of type T is.
  template <typename T>
  T& Show(std::vector<std::any> args = {}) {
    T& window = GetWindow<T>();
    ShowWindow(window, args);
    return window;
  }
  template <typename T>
  void Hide() {
    Hide(GetWindow<T>());
  }
  // Hides the window and removes every occurrence of it from OpenedWindows.
  void Hide(IWindow& window);
  // The first registered window of type T.
  template <typename T>
  T& GetWindow() const {
    for (IWindow* w : _windows)
      if (auto* t = dynamic_cast<T*>(w)) return *t;
    throw std::runtime_error("Window " + DI::TypeName<T>() + " is not registered.");
  }
  bool HasOpenedWindows() const override { return !OpenedWindows.empty(); }
  bool IsTutorialWindowShowing() const override;

  // A window that lives elsewhere joins the registered ones; it must outlive the manager or leave.
  void Register(IWindow& window);
  void Unregister(IWindow& window);

 private:
  void ShowWindow(IWindow& window, const std::vector<std::any>& args);
  void OnSceneUnload();

  std::vector<IWindow*> _windows;
  Managers::GameManager::GamePauseManager& _gamePauseManager;
  Managers::GameManager::IGameManager& _gameManager;
  DI::SignalBus& _signalBus;
  DI::Subscription _sceneUnloadSubscription;
};

}  // namespace Game::UI::Windows
