#pragma once
#include <memory>
#include <vector>

#include "kernel/GameManager/EGameDifficulty.h"
#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/di/IDisposable.h"
#include "platform/di/Subscription.h"
#include "windows/DifficultySwitchWindow/DifficultySwitchWindowParams.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
}
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class RectTransform;
class Text;
}  // namespace UI
namespace Game::Localization {
class LocalizationSystem;
}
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

namespace Game::UI::Windows::DifficultySwitchWindow {

// The active profile's difficulty: three buttons, the chosen one enlarged with the marker under it
// and its description shown. OK stores the choice, cancel stores back what was stored at opening;
// both tell the game, neither saves. Taps and keys count only once the window has faded in.
class DifficultySwitchWindow final : public Engine::Component, public IWindow, public DI::IDisposable {
 public:
  static constexpr const char* LocalKitPreffyx = "ui.window.difficulty.";
  // How much larger the chosen button is than the others.
  static constexpr float PressedScale = 1.2f;

  struct Collaborators {
    WindowManager& Windows;
    Managers::SaveManager::ISaveManager& Saves;
    DI::SignalBus& Bus;
    Localization::LocalizationSystem& Localization;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    GamepadIcon* Gamepad = nullptr;
  };

  DifficultySwitchWindow();
  ~DifficultySwitchWindow() override;
  // Its template's parts: "Window/Header", "Window/Description", the difficulty buttons
  // "Window/Buttons/Challenge", "Window/Buttons/Hard" and "Window/Buttons/Relax" (each with a child
  // "Text"), the marker "Window/Buttons/Select" beside them, "Window/OkButton" and
  // "Window/CancelButton". The buttons' authored size is their size at rest; the Challenge button
  // is the one shown pressed before any choice.
  void Construct(const Collaborators& c);
  void Dispose() override;

  // args[0]: DifficultySwitchWindowParams.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void Localize();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  void OnChallengeButton();
  void OnHardButton();
  void OnRelaxButton();
  void OnOkButton();
  void OnCancelButton();
  void PrevButton();
  void NextButton();

  Managers::GameManager::EGameDifficulty LastDifficulty() const { return _lastDifficulty; }
  Managers::GameManager::EGameDifficulty NewDifficulty() const { return _newDifficulty; }
  ::UI::Button& ChallengeButton() const { return *_challengeButton; }
  ::UI::Button& HardButton() const { return *_hardButton; }
  ::UI::Button& RelaxButton() const { return *_relaxButton; }
  ::UI::Button& OkButton() const { return *_okButton; }
  ::UI::Button& CancelButton() const { return *_cancelButton; }
  ::UI::RectTransform& Marker() const { return *_select; }
  ::UI::Text& Description() const { return *_descriptionText; }
  Engine::Vec2 DefaultButtonSize() const { return _defaultButtonSize; }
  Engine::Vec2 PressedButtonSize() const { return _pressedButtonSize; }

 private:
  void Choose(::UI::Button& button, Managers::GameManager::EGameDifficulty value);
  void SetDifficulty(Managers::GameManager::EGameDifficulty value);
  void ChooseValue(Managers::GameManager::EGameDifficulty value);
  bool Blocking() const;

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Text *_headerText = nullptr, *_descriptionText = nullptr, *_challengeText = nullptr, *_hardText = nullptr,
             *_relaxText = nullptr;
  ::UI::Button *_challengeButton = nullptr, *_hardButton = nullptr, *_relaxButton = nullptr, *_okButton = nullptr,
               *_cancelButton = nullptr;
  ::UI::RectTransform* _select = nullptr;
  ::UI::RectTransform* _buttonRectTransform = nullptr;
  Engine::Vec2 _defaultButtonSize;
  Engine::Vec2 _pressedButtonSize;
  Managers::GameManager::EGameDifficulty _lastDifficulty = Managers::GameManager::EGameDifficulty::Challenge;
  Managers::GameManager::EGameDifficulty _newDifficulty = Managers::GameManager::EGameDifficulty::Challenge;
  DifficultySwitchWindowParams _params;
  DI::Subscription _localizationChanged;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::DifficultySwitchWindow
