/*
 * Leads back to the menu by two routes, a click on the button and a key-down signal, which meet in
 * OnButtonClick. Construct must run first, because both handlers use the pointers it resolves. The
 * handlers capture a raw `this`, so OnDestroyed empties both subscription lists.
 */
#include "map/MainMenu/UIMenuButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/MenuLaunchedSignal.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"

namespace Game::UI::MainMenu {

namespace {
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;

void ClickSound(DI::SignalBus& bus) {
  bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}
}  // namespace

void UIMenuButton::Construct(DI::Resolver& r) {
  _gameManager = &r.Resolve<Managers::GameManager::IGameManager>();
  _signalBus = &r.Resolve<DI::SignalBus>();
  _button = GetGameObject().Get<::UI::Button>();
  if (_button) {
    // The gamepad icon is optional: where the scope binds none, the button works without it.
    if (auto* gamepadIcon = r.TryResolve<GamepadIcon>()) gamepadIcon->GetGamepadIconImage(*_button, PlayerActionTypes::Reject);
    _clicks.push_back(_button->AddListener([this] { OnButtonClick(); }));
    // The sound is a listener of its own, apart from OnButtonClick, which is virtual: an override
    // changes the action and keeps the click sound.
    _clicks.push_back(_button->AddListener([this] { ClickSound(*_signalBus); }));
  }
  _subscriptions.push_back(
      _signalBus->Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
}

void UIMenuButton::OnDestroyed() {
  _clicks.clear();
  _subscriptions.clear();
}

void UIMenuButton::OnInputDown(const InputKeyDownSignal& signal) {
  if (signal.ActionType != PlayerActionTypes::Reject || signal.IsSomeWindowOpen) return;
  // The key press does not pass through the button's listeners, so the sound is fired here as
  // well.
  ClickSound(*_signalBus);
  OnButtonClick();
}

void UIMenuButton::OnButtonClick() {
  // The state change is asked for before the signal goes out, so the signal's listeners run after
  // it.
  _gameManager->ChangeState(Managers::GameManager::GameState::Menu);
  // The menu reached this way skips its opening.
  _signalBus->Fire(Managers::GameManager::Signals::MenuLaunchedSignal{});
}

}  // namespace Game::UI::MainMenu
