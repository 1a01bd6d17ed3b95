#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kernel/WindowManager/IWindow.h"
#include "platform/core/Component.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "windows/ProfileWindow/Profile.h"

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



// The player's profiles, one row each with the active one selected: a tap selects a row, change
// makes the selected profile active, delete removes it, create opens the window that makes a new
// one. The chapter the map showed when the window opened goes with the profile that becomes active.
class ProfileWindow final : public Engine::Component, public IWindow, public DI::IInitializable {
 public:
  struct Collaborators {
    WindowManager& Windows;
    Managers::SaveManager::ISaveManager& Saves;
    DI::SignalBus& Bus;
    Localization::LocalizationSystem& Localization;
    Tween::TweenSystem& Tweens;
    const Engine::ITime& Time;
    GamepadIcon* Gamepad = nullptr;
  };

  ProfileWindow();
  ~ProfileWindow() override;
  // Its template's parts: "Window/Header", the buttons "Window/CancelButton", "Window/ChangeButton",
  // "Window/CreateButton" and "Window/DeleteButton" (the last three with a child "Text"), and the
  // rows' place "Window/List/Viewport/ProfilesContent". Rows come from the factory.
  void Construct(const Collaborators& c, Profile::Factory& factory);
  void Initialize() override;

  // No arguments are read.
  void Show(const std::vector<std::any>& args) override;
  void Hide() override;
  bool IsShowing() const override;

  void LoadProfilesList();
  void SelectedActiveProfile();
  void OnSelectedProfile(Profile* profile);
  void LockCreateProfileButton();
  void LockDisableButton();
  void OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal);

  void ChangeProfileClick();
  void DeleteProfileClick();
  void CreateProfileClick();
  void OnCancelClick();

  const std::vector<Profile*>& ProfilesList() const { return _profilesList; }
  const std::string& ActiveSelectedProfile() const { return _activeSelectedProfile; }
  int ActiveChapter() const { return _activeChapter; }
  ::UI::Button& CancelButton() const { return *_cancelButton; }
  ::UI::Button& ChangeButton() const { return *_changeProfileButton; }
  ::UI::Button& CreateButton() const { return *_createProfileButton; }
  ::UI::Button& DeleteButton() const { return *_deleteProfileButton; }
  ::UI::Text& Header() const { return *_headerText; }

 private:
  void ClearProfilesList();
  void DeselectAllProfile();
  Profile* Find(const std::string& name) const;
  void UpdateProfileUi();
  void Localization();

  std::unique_ptr<WindowCommon> _common;
  WindowManager* _windowManager = nullptr;
  Managers::SaveManager::ISaveManager* _saveManager = nullptr;
  DI::SignalBus* _signalBus = nullptr;
  Localization::LocalizationSystem* _localizationSystem = nullptr;
  Profile::Factory* _factory = nullptr;
  GamepadIcon* _gamepadIcon = nullptr;
  ::UI::Text* _headerText = nullptr;
  ::UI::Button *_cancelButton = nullptr, *_changeProfileButton = nullptr, *_createProfileButton = nullptr,
               *_deleteProfileButton = nullptr;
  std::vector<Profile*> _profilesList;
  std::string _activeSelectedProfile;
  int _activeChapter = 0;
  DI::Subscription _inputDown;
};

}  // namespace Game::UI::Windows::ProfileWindow
