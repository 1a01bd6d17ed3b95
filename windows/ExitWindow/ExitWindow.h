#pragma once
#include <memory>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class Engine;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::GameManager {
class IGameManager;
class IGameSettingsProvider;
}  // namespace Game::Managers::GameManager
namespace Game::Managers::SaveManager {
class ISaveManager;
}
namespace Game::Managers::InputManager::Signals {
struct InputKeyDownSignal;
}
namespace Game::UI {
class GamepadIcon;
}
namespace Game::UI::Windows {
class WindowCommon;
class WindowManager;
}  // namespace Game::UI::Windows

namespace Game::UI::Windows::ExitWindow {

// Asks the player to confirm leaving: the level for the chapter map, or the game itself.
class ExitWindow : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  enum class EExitType { Menu = 0, Game = 1 };
  static constexpr const char* LocalKitPreffix = "ui.window.exit.";

  struct Collaborators {
    WindowManager& Windows;
    Managers::GameManager::IGameManager& GameManager;
    Managers::GameManager::IGameSettingsProvider& GameSettings;
    Localization::LocalizationSystem& Localization;
    // The bus of the window's own scope, where its opening is announced when that scope declares it.
    DI::SignalBus& Bus;
    Managers::SaveManager::ISaveManager& SaveManager;
    Managers::AsyncManager::AsyncManager& Async;
    Engine::Engine& Engine;
    Tween::TweenSystem& Tweens;
    GamepadIcon* Gamepad = nullptr;
  };

  ExitWindow();
  ~ExitWindow() override;
  // Its template's parts: "Panel/Header", "Panel/Label", "Panel/CancelButton", "Panel/NoButton",
  // "Panel/YesButton".
  void Construct(const Collaborators& c);

  // No argument, or one that is not an EExitType: leave the level for the map.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Initialize() override;
  virtual void Localize();

  void OnYesClick();
  void OnCancelClick();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  EExitType ExitType() const { return _exitType; }

 protected:
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  ::UI::Text* _header = nullptr;
  ::UI::Text* _label = nullptr;

 private:
  Engine::Routine Leave(Engine::Handle<Engine::Component> self);

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  Managers::GameManager::IGameSettingsProvider* _gameSettings = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  Managers::AsyncManager::AsyncManager* _async = nullptr;
  Engine::Engine* _engine = nullptr;
  EExitType _exitType = EExitType::Menu;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Button *_noButton = nullptr, *_yesButton = nullptr;
  std::vector<DI::Subscription> _subscriptions;
};

// The variant both openers show: the same window with its own label.
class ExitSimpleWindow final : public ExitWindow {
 public:
  void Localize() override;
};

}  // namespace Game::UI::Windows::ExitWindow
