#pragma once
#include <any>
#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::GameManager {
class IGameManager;
class GamePauseManager;
}  // namespace Game::Managers::GameManager

namespace Game::UI::Windows {

class IRefusingWindow;
namespace TutorialWindow {
class TutorialWindow;
}

// Shows and hides the registered windows by type. Showing any window pauses the game; hiding the
// last open one resumes it only during Gameplay. A scene unload closes whatever still shows.
class WindowManager final : public IWindowManager, public DI::IInitializable, public DI::IDisposable {
 public:
  WindowManager(DI::SignalBus& signalBus, Managers::GameManager::IGameManager& gameManager,
                Managers::GameManager::GamePauseManager& gamePauseManager);

  // The windows shown and not yet hidden, in the order shown (a window shown twice is listed twice).
  std::vector<IWindow*> OpenedWindows;

  void Initialize() override;
  void Dispose() override;

  using IWindowManager::Hide;
  void Hide(IWindow& window) override;
  const std::vector<IWindow*>& GetOpenedWindows() const override { return OpenedWindows; }
  bool HasOpenedWindows() const override { return !OpenedWindows.empty(); }
  bool IsTutorialWindowShowing() const override;
  Engine::GameObject* TopWindowObject() const override;

  // Every window calls this once it is built, in the order the windows are made.
  void RegisterWindow(IWindow& window);
  // A window that is going away (its object destroyed) leaves the registered and the open ones, so
  // nothing reaches it afterwards.
  void UnregisterWindow(IWindow& window);
  // Expires with the manager: a window that outlives it checks this before it leaves.
  std::weak_ptr<void> LifeToken() const { return _life; }

 private:
  void ShowWindow(IWindow& window, const std::vector<std::any>& args) override;
  const std::vector<IWindow*>& RegisteredWindows() const override { return _windowList; }
  void* KnownWindow(const std::type_info& type) const override;
  void RememberWindow(const std::type_info& type, void* window) const override;
  void OnSceneUnload();
  // What a registered window also is, found once when it registers.
  struct WindowKinds {
    IRefusingWindow* Refusing = nullptr;
    TutorialWindow::TutorialWindow* Tutorial = nullptr;
  };
  WindowKinds KindsOf(IWindow& window) const;

  std::vector<IWindow*> _windowList;
  std::vector<WindowKinds> _windowKinds;  // beside _windowList
  mutable std::vector<std::pair<const std::type_info*, void*>> _knownWindows;
  DI::SignalBus& _signalBus;
  Managers::GameManager::IGameManager& _gameManager;
  Managers::GameManager::GamePauseManager& _gamePauseManager;
  DI::Subscription _sceneUnloadSubscription;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Game::UI::Windows
