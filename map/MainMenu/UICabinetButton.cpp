/*
 * Sends the game to the Cabinet state from a button click or a gamepad key, and keeps the button's
 * caption in the current language. Construct wires everything: click listeners go into one list,
 * bus subscriptions into another, and OnDestroyed empties both. The two inputs meet in
 * OnCabinetButton, which makes no sound itself, so each path adds the click sound on its own.
 */
#include "map/MainMenu/UICabinetButton.h"

#include "frame/Audio/Signals/UIAudioPlaySignal.h"
#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "frame/Localization/LocalizationSystem.h"
#include "frame/Localization/Signals/LocalizationChangedSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SaveManager/ISaveManager.h"

namespace Game::UI::MainMenu {

namespace {
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;

void ClickSound(DI::SignalBus& bus) {
  bus.Fire(Managers::AudioManager::Signals::UIAudioPlaySignal{Managers::AudioManager::EUIAudioClip::ButtonClick});
}
}  // namespace

const Engine::FieldTable<UICabinetButton>& UICabinetButton::Fields() {
  // The escapes spell a Cyrillic letter that looks like a Latin c. Typing the Latin one would look
  // the same but no longer match the authored names.
  static const Engine::FieldTable<UICabinetButton> table{{"_\u0441abinetButton", &UICabinetButton::CabinetButton},
                                                         {"_\u0441abinetText", &UICabinetButton::CabinetText}};
  return table;
}

void UICabinetButton::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Localization::LocalizationSystem>(), r.Resolve<Managers::GameManager::IGameManager>(),
            r.Resolve<Managers::SaveManager::ISaveManager>(), r.Resolve<DI::SignalBus>(), r.TryResolve<GamepadIcon>());
}

void UICabinetButton::Construct(Localization::LocalizationSystem& localizationSystem,
                                Managers::GameManager::IGameManager& gameManager,
                                Managers::SaveManager::ISaveManager& saveManager, DI::SignalBus& signalBus,
                                GamepadIcon* gamepadIcon) {
  _localizationSystem = &localizationSystem;
  _gameManager = &gameManager;
  _saveManager = &saveManager;
  _signalBus = &signalBus;
  // Dropping the old listeners first keeps a second Construct from leaving doubled ones, which
  // would change the state and play the sound twice per click.
  _clicks.clear();
  _subscriptions.clear();
  // The button handle may be empty; the caption and the gamepad key still work then.
  if (auto* button = CabinetButton.Get()) {
    _clicks.push_back(button->AddListener([this] { OnCabinetButton(); }));
    _clicks.push_back(button->AddListener([this] { ClickSound(*_signalBus); }));
  }
  _subscriptions.push_back(signalBus.Subscribe<Localization::Signals::LocalizationChangedSignal>([this] { OnLocalize(); }));
  // The icon shows the same action that OnInputDown listens for, so the two must change together.
  if (auto* button = CabinetButton.Get(); button && gamepadIcon)
    gamepadIcon->GetGamepadIconImage(*button, PlayerActionTypes::Triangle);
  // Sets the caption for the current language, as the signal only covers later changes.
  OnLocalize();
  _subscriptions.push_back(signalBus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) { OnInputDown(s); }));
}

void UICabinetButton::OnDestroyed() {
  // The callbacks capture this, so they must be released before the component goes away.
  _subscriptions.clear();
  _clicks.clear();
}

void UICabinetButton::OnLocalize() {
  if (auto* text = CabinetText.Get()) text->SetText(_localizationSystem->_(CaptionKey));
}

void UICabinetButton::OnInputDown(const InputKeyDownSignal& signal) {
  // With a window open the key is ignored, so a press meant for that window does not leave the
  // menu underneath.
  if (signal.ActionType != PlayerActionTypes::Triangle || signal.IsSomeWindowOpen) return;
  // A key press does not go through the button's listeners, so the sound is fired here.
  ClickSound(*_signalBus);
  OnCabinetButton();
}

void UICabinetButton::OnCabinetButton() { _gameManager->ChangeState(Managers::GameManager::GameState::Cabinet); }

}  // namespace Game::UI::MainMenu
