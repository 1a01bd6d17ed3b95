/*
 * Confirms leaving, either the level for the map or the game itself. Construct wires up the
 * template's parts, the buttons and two bus subscriptions; after that Show records what is being
 * left, and the buttons or the gamepad lead to OnYesClick or OnCancelClick. Yes either saves and
 * quits at once, or starts the Leave routine, which closes the windows on the next frame and moves
 * the game to the map. The chosen _exitType is the state that links Show to the answer.
 * ExitSimpleWindow changes nothing but the label text.
 */
#include "windows/ExitWindow/ExitWindow.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/GameManager/GameSettings.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/IGameSettingsProvider.h"
#include "kernel/WindowManager/IPauseWindow.h"
#include "kernel/WindowManager/Signals/InputWindowsSignal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "windows/WindowManager/Signals/OpenWindowSignal.h"
#include "windows/WindowManager/WindowCommon.h"
#include "windows/WindowManager/WindowManager.h"

namespace Game::UI::Windows::ExitWindow {

using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;

namespace {
constexpr float FadeInSeconds = 0.2f;
// It leaves faster than the other windows.
constexpr float FadeOutSeconds = 0.1f;
}  // namespace

ExitWindow::ExitWindow() = default;
// Defined here because the header only forward-declares WindowCommon, and the unique_ptr to it
// needs the full type to delete it.
ExitWindow::~ExitWindow() = default;

// _common has to exist before the parts are looked up, and both texts have to be found before the
// closing Localize call, which writes to them without a null check.
void ExitWindow::Construct(const Collaborators& c) {
  _windowManager = &c.Windows;
  _gameManager = &c.GameManager;
  _gameSettings = &c.GameSettings;
  _localizationSystem = &c.Localization;
  _saveManager = &c.SaveManager;
  _async = &c.Async;
  _engine = &c.Engine;
  _gamepadIcon = c.Gamepad;
  _common = std::make_unique<WindowCommon>(GetGameObject(), c.Tweens, c.Bus, c.Engine.Time());
  _header = &_common->Require<::UI::Text>("Panel/Header", "Text");
  _label = &_common->Require<::UI::Text>("Panel/Label", "Text");
  // Cancel stays a local because Show puts no glyph on it; No and Yes are kept as members for
  // theirs.
  auto& cancel = _common->Require<::UI::Button>("Panel/CancelButton", "Button");
  auto& no = _common->Require<::UI::Button>("Panel/NoButton", "Button");
  auto& yes = _common->Require<::UI::Button>("Panel/YesButton", "Button");
  _noButton = &no;
  _yesButton = &yes;
  _common->Register(c.Windows, *this);
  _common->AddButton(cancel, [this] { OnCancelClick(); });
  _common->AddButton(no, [this] { OnCancelClick(); });
  _common->AddButton(yes, [this] { OnYesClick(); });
  // Localize is virtual, so a language change also reaches the variant's own label.
  _subscriptions.push_back(c.Bus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { Localize(); }));
  _subscriptions.push_back(c.Bus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
  Localize();
}

// While the object is inactive, OnInputDown ignores the keys it still receives through its
// subscription.
void ExitWindow::Initialize() { GetGameObject().SetActive(false); }

void ExitWindow::Show(const std::vector<std::any>& args) {
  _common->Bus().Fire(Signals::InputWindowsSignal{true});
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. A plain int 1
  // is therefore not taken as EExitType::Game and falls back to Menu.
  const EExitType* type = args.empty() ? nullptr : std::any_cast<EExitType>(&args[0]);
  _exitType = type ? *type : EExitType::Menu;
  _common->Open(FadeInSeconds);
  if (_gamepadIcon) {
    _gamepadIcon->GetGamepadIconImage(*_noButton, PlayerActionTypes::Reject);
    _gamepadIcon->GetGamepadIconImage(*_yesButton, PlayerActionTypes::Accept);
  }
  // Only a scope that declares it hears the opening (the plain window's character restarts).
  _common->Bus().FireIfDeclared(Signals::OpenWindowSignal{});
}

void ExitWindow::Hide() { _common->Close(FadeOutSeconds); }

bool ExitWindow::IsShowing() const { return _common && _common->IsShowing(); }

void ExitWindow::OnYesClick() {
  if (_exitType == EExitType::Game) {
    // What waits for the next state change's save (a profile made or deleted, a difficulty chosen)
    // is written before the game goes.
    _saveManager->Save();
    _engine->RequestQuit();
    return;
  }
  // The routine gets a handle to this window, so that it can tell after its wait whether the
  // window still exists.
  _async->StartRoutine(Leave(Engine::Handle<Engine::Component>(this)));
}

// Runs as a member on a bare `this`, so no member may be touched after the wait until `self` has
// been tested.
Engine::Routine ExitWindow::Leave(Engine::Handle<Engine::Component> self) {
  co_await Engine::NextFrame{};
  // The routine runs on the application's object: the window may be gone by now.
  if (!self.Get()) co_return;
  _windowManager->Hide(*this);
  _windowManager->Hide<IPauseWindow>();
  const auto& s = _gameSettings->GetGameSettings();
  // With no active profile there is no level to correct, and the game still goes to the map.
  if (auto* profile = _saveManager->GetActiveStorage()) {
    // Levels count from 0 across chapters, and so do chapters. With a ChapterLength of 10 and
    // chapter 2, a bonus level is replaced by 10 * (2 + 1) - 1 = 29. Both ends of the bonus range
    // are included.
    const int level = profile->GetCurrentLevel();
    // From a chapter's bonus level the profile goes back to the chapter's last level.
    if (s.FirstBonusLevel <= level && level <= s.LastBonusLevel)
      profile->SetCurrentLevel(s.ChapterLength * (profile->GetCurrentChapter() + 1) - 1);
  }
  // Comes last, so that the windows are hidden and the level corrected before the state changes.
  _gameManager->ChangeState(GameState::Map);
}

void ExitWindow::OnCancelClick() { _windowManager->Hide(*this); }

// The subscription lasts as long as the window, so keys arrive while it is hidden too; the first
// check drops those.
void ExitWindow::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  if (!signal.IsSomeWindowOpen || !GetGameObject().ActiveSelf()) return;
  if (signal.ActionType != PlayerActionTypes::Accept && signal.ActionType != PlayerActionTypes::Reject) return;
  // A button picked with the pad takes the accept instead.
  if (signal.ActionType == PlayerActionTypes::Accept && _common->HoldsSelection()) return;
  // The key path calls the handlers directly rather than through a button, so it fires the click
  // sound itself.
  _common->Bus().Fire(
      Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
  if (signal.ActionType == PlayerActionTypes::Accept)
    OnYesClick();
  else
    OnCancelClick();
}

void ExitWindow::Localize() {
  _header->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "header"));
  _label->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "label"));
}

// The base call writes the header and the common label; the second write then replaces that label,
// so the order matters.
void ExitSimpleWindow::Localize() {
  ExitWindow::Localize();
  _label->SetText(_localizationSystem->_(std::string(LocalKitPreffix) + "label_simple"));
}

}  // namespace Game::UI::Windows::ExitWindow
