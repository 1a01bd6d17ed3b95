/*
 * Leaves the puzzle screen for the map, either on a click or on the Reject action. Construct
 * stores the services and then hooks both inputs to OnButtonClick, which asks the game manager for
 * the Map state; it also keeps the caption in the current language through OnLocalize. The
 * services are plain pointers that Construct sets, so neither handler may run before it.
 * OnDestroyed lets go of the subscriptions.
 */
#include "map/Puzzle/UIPuzzleExitButton.h"

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "map/Buttons/LaunchButtonParts.h"
#include "platform/core/FieldReader.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Game::UI::MainMenu {

namespace {
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;
}  // namespace

void UIPuzzleExitButton::Load(UIPuzzleExitButton& button, const Engine::FieldReader& fields) {
  if (fields.Has("_buttonText")) button._buttonText = fields.ComponentRef<::UI::Text>("_buttonText");
  if (fields.Has("_button")) button._button = fields.ComponentRef<::UI::Button>("_button");
}

void UIPuzzleExitButton::Construct(DI::Resolver& r) {
  // TryResolve makes the gamepad icon optional: without one the button still works and just gets
  // no icon.
  Construct(r.Resolve<Managers::GameManager::IGameManager>(), r.Resolve<DI::SignalBus>(),
            r.Resolve<Localization::LocalizationSystem>(), _buttonText.Get(), _button.Get(), r.TryResolve<GamepadIcon>());
}

void UIPuzzleExitButton::Construct(Managers::GameManager::IGameManager& gameManager, DI::SignalBus& signalBus,
                                   Localization::LocalizationSystem& localizationSystem, ::UI::Text* buttonText,
                                   ::UI::Button* button, GamepadIcon* gamepadIcon) {
  _gameManager = &gameManager;
  _signalBus = &signalBus;
  _localizationSystem = &localizationSystem;
  _buttonText = buttonText;
  if (!button) button = GetGameObject().Get<::UI::Button>();
  _button = button;
  // Emptied first, so that a repeated Construct does not keep the earlier listeners and make one
  // click act twice.
  _clicks.clear();
  _subscriptions.clear();
  if (button) {
    _clicks.push_back(button->AddListener([this] { OnButtonClick(); }));
    _clicks.push_back(button->AddListener([this] { Buttons::PlayClickSound(*_signalBus); }));
    if (gamepadIcon) gamepadIcon->GetGamepadIconImage(*button, PlayerActionTypes::Reject);
  }
  _subscriptions.push_back(signalBus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) {
    // While a window is open the press is ignored here, so Reject does not also leave the puzzle
    // screen.
    if (s.ActionType != PlayerActionTypes::Reject || s.IsSomeWindowOpen) return;
    Buttons::PlayClickSound(*_signalBus);
    OnButtonClick();
  }));
  _subscriptions.push_back(signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  // The signal only reports later changes; this call sets the first caption.
  OnLocalize();
}

void UIPuzzleExitButton::OnDestroyed() {
  _subscriptions.clear();
  _clicks.clear();
}

void UIPuzzleExitButton::OnLocalize() {
  if (auto* text = _buttonText.Get()) text->SetText(_localizationSystem->_("ui.window.puzzle.close"));
}

void UIPuzzleExitButton::OnButtonClick() { _gameManager->ChangeState(Managers::GameManager::GameState::Map); }

}  // namespace Game::UI::MainMenu
