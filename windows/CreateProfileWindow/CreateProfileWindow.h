#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "windows/CreateProfileWindow/CreateProfileWindowParams.h"

namespace DI {
class SignalBus;
}
namespace Engine {
class ITime;
class Log;
}  // namespace Engine
namespace Tween {
class TweenSystem;
}
namespace UI {
class Button;
class InputField;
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
namespace Game::UI::Windows::ProfileWindow {
class ProfileWindow;
}

namespace Game::UI::Windows::CreateProfileWindow {

// Takes a name and makes a profile of it: made active, every storage saved, then the difficulty
// window asks how the new profile plays. Only word characters of any script, "_" and "." stay in
// the name as it is typed; an empty name or one a profile already has is refused (logged only).
class CreateProfileWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  static constexpr const char* DefaultProfileName = "Player";

  struct Collaborators {
    WindowManager& Windows;
    Managers::SaveManager::ISaveManager& Saves;
    ProfileWindow::ProfileWindow& Profiles;
    Localization::LocalizationSystem& Localization;
    DI::SignalBus& Bus;
    Engine::Log& Log;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    GamepadIcon* Gamepad = nullptr;
  };

  CreateProfileWindow();
  ~CreateProfileWindow() override;
  // Its template's parts: "Window/Header", "Window/InputField" (an InputField, its placeholder text
  // "Window/InputField/Placeholder"), "Window/CreateButton" and "Window/CancelButton".
  void Construct(const Collaborators& c);
  void Initialize() override;

  // args[0]: CreateProfileWindowParams.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  // Not empty, and not blanks only.
  static bool IsValid(std::string_view name);
  // No profile has exactly this name.
  bool CheckDoubleProfile(const std::string& name) const;
  // The name with every character dropped but word characters, "_" and ".".
  static std::string FilterName(std::string_view text);

  void CreateProfileClick();
  void OnCancelClick();

  // The parameters of the last Show.
  const CreateProfileWindowParams& Params() const { return _params; }
  ::UI::InputField& Input() const { return *_inputField; }
  ::UI::Button& CreateButton() const { return *_createProfileButton; }
  ::UI::Button& CancelButton() const { return *_cancelButton; }
  ::UI::Text& Header() const { return *_headerText; }
  ::UI::Text& Placeholder() const { return *_placeholder; }

 private:
  void OnValueChanged(const std::string& text);
  void FocusInput();

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  ProfileWindow::ProfileWindow* _profileWindow = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Engine::Log* _log = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Button *_cancelButton = nullptr, *_createProfileButton = nullptr;
  ::UI::InputField* _inputField = nullptr;
  ::UI::Text *_headerText = nullptr, *_placeholder = nullptr;
  CreateProfileWindowParams _params;
  bool _isHiddenClose = false;
  DI::Subscription _valueChanged;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::CreateProfileWindow
