/*
 * Opens the puzzle screen from the map. Construct ties two inputs to the same action, the button's
 * click and the RightTrigger key signal, and each also plays the click sound. OnClickPuzzleButton
 * then asks the game manager for the Puzzle state, provided a storage is active.
 */
#include "map/Puzzle/UIPuzzleButton.h"

#include "frame/Gamepad/PlayerActionTypes.h"
#include "frame/Input/Signals/InputKeyDownSignal.h"
#include "hud/GamepadIcon/GamepadIcon.h"
#include "kernel/GameManager/IGameManager.h"
#include "map/Buttons/LaunchButtonParts.h"
#include "platform/core/GameObject.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"

namespace Game::UI::Buttons {

namespace {
using Managers::GamepadInputManager::PlayerActionTypes;
using Managers::InputManager::Signals::InputKeyDownSignal;
}  // namespace

void UIPuzzleButton::Construct(DI::Resolver& r) {
  Construct(r.Resolve<Managers::GameManager::IGameManager>(), r.Resolve<Managers::SaveManager::ISaveManager>(),
            r.Resolve<DI::SignalBus>(), r.TryResolve<GamepadIcon>());
}

void UIPuzzleButton::Construct(Managers::GameManager::IGameManager& gameManager, Managers::SaveManager::ISaveManager& saveManager,
                               DI::SignalBus& signalBus, GamepadIcon* gamepadIconProvider) {
  _gameManager = &gameManager;
  _saveManager = &saveManager;
  _signalBus = &signalBus;
  // Emptying both lists first keeps a second Construct from leaving two sets of listeners, which
  // would open the screen twice for one click.
  _clicks.clear();
  _subscriptions.clear();
  if (auto* button = GetGameObject().Get<::UI::Button>()) {
    _clicks.push_back(button->AddListener([this] { OnClickPuzzleButton(); }));
    _clicks.push_back(button->AddListener([this] { PlayClickSound(*_signalBus); }));
    if (gamepadIconProvider) gamepadIconProvider->GetGamepadIconImage(*button, PlayerActionTypes::RightTrigger);
  }
  // Subscribed outside the button check, so the key works even when this object has no button.
  _subscriptions.push_back(signalBus.Subscribe<InputKeyDownSignal>([this](const InputKeyDownSignal& s) {
    if (s.ActionType != PlayerActionTypes::RightTrigger || s.IsSomeWindowOpen) return;
    PlayClickSound(*_signalBus);
    OnClickPuzzleButton();
  }));
}

void UIPuzzleButton::OnDestroyed() {
  // The callbacks capture this component, so their subscriptions are given up before it goes.
  _subscriptions.clear();
  _clicks.clear();
}

void UIPuzzleButton::OnClickPuzzleButton() {
  auto* storage = _saveManager->GetActiveStorage();
  // With no active storage there is no chapter to show, so the state stays as it is.
  if (!storage) return;
  // The chapter is written back as it stands, so the screen opens on the map's own chapter.
  storage->SetCurrentChapter(storage->GetCurrentChapter());
  _gameManager->ChangeState(Managers::GameManager::GameState::Puzzle);
}

}  // namespace Game::UI::Buttons
