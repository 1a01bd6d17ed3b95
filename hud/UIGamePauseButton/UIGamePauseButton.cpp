/*
 * Opens the pause window from a button tap or the Options key, both ending in OnButtonClick, which
 * checks the enabled flag and the game state. A signal sets that flag from elsewhere. The click
 * sound is fired apart from those checks, and Construct must run first because it stores the
 * managers and registers the listeners.
 */
#include "hud/UIGamePauseButton/UIGamePauseButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/UIGamePauseButton/Signals/UIGamePauseButtonToggleSignal.h"
#include "kernel/WindowManager/IPauseWindow.h"
#include "kernel/WindowManager/IWindowManager.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI {

namespace {
using Managers::GameManager::GameState;
using Managers::GamepadInputManager::PlayerActionTypes;
namespace AudioSignals = Managers::AudioManager::Signals;
}  // namespace

void UIGamePauseButton::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Localization::LocalizationSystem>(), r.Resolve<::UI::Button>(),
            r.Resolve<Windows::IWindowManager>(), r.Resolve<Managers::GameManager::IGameManager>(),
            r.Resolve<DI::SignalBus>(), r.TryResolve<GamepadIcon>());
}

void UIGamePauseButton::Construct(Localization::LocalizationSystem& localization, ::UI::Button& button,
                                  Windows::IWindowManager& windowManager,
                                  Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus,
                                  GamepadIcon* gamepadIcon) {
  _windowManager = &windowManager;
  _gameManager = &gameManager;
  _signalBus = &signalBus;
  // The pad icon is optional: it is resolved with TryResolve and may be null.
  if (gamepadIcon) gamepadIcon->GetGamepadIconImage(button, PlayerActionTypes::Options);
  _clicks.push_back(button.AddListener([this] { OnButtonClick(); }));
  _clicks.push_back(button.AddListener([this] { ClickSound(); }));
  _subscriptions.push_back(signalBus.Subscribe<Signals::UIGamePauseButtonToggleSignal>(
      [this](const Signals::UIGamePauseButtonToggleSignal& s) { OnGamePauseButtonToggle(s); }));
  _subscriptions.push_back(signalBus.Subscribe<Managers::InputManager::Signals::InputKeyDownSignal>(
      [this](const Managers::InputManager::Signals::InputKeyDownSignal& s) { OnInputDown(s); }));
  // Set once: the label does not follow a later change of language.
  for (Engine::GameObject* child : button.GetGameObject().Children())
    if (child->Name() == "Text") {
      if (auto* label = child->Get<::UI::Text>()) label->SetText(localization._("ui.window.pause.pause"));
      break;
    }
}

void UIGamePauseButton::OnButtonClick() {
  if (!_enabled) return;
  const GameState state = _gameManager->GetCurrentState();
  // In other states the request is dropped, not kept for later.
  if (state != GameState::PreGameplay && state != GameState::Gameplay) return;
  _windowManager->Show<Windows::IPauseWindow>();
}

void UIGamePauseButton::OnInputDown(const Managers::InputManager::Signals::InputKeyDownSignal& signal) {
  // With a window already open the key is ignored here, before the sound, so it neither clicks nor
  // opens a second window.
  if (signal.ActionType != PlayerActionTypes::Options || signal.IsSomeWindowOpen) return;
  // The key arrives by signal and not through the button, so a hidden button has to be ruled out
  // here.
  if (!GetGameObject().ActiveInHierarchy()) return;
  ClickSound();
  OnButtonClick();
}

void UIGamePauseButton::OnGamePauseButtonToggle(const Signals::UIGamePauseButtonToggleSignal& signal) {
  // The latest signal wins; requests aren't counted, so two disables followed by one enable leave
  // the button enabled.
  _enabled = signal.Enabled;
}

void UIGamePauseButton::ClickSound() {
  _signalBus->Fire(AudioSignals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}

// The stored listeners and subscriptions capture `this`, so they are released before the component
// goes away.
void UIGamePauseButton::OnDestroyed() {
  _clicks.clear();
  _subscriptions.clear();
}

}  // namespace Game::UI
