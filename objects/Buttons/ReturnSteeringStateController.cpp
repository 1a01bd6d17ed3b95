/*
 * Puts a mechanism in state 1 on a press and back in state 0 on a release. The base Initialize
 * routes presses to the virtual Click, so the override here replaces the base's press counting,
 * and releases come through a second listener. Both paths then announce a hammer update on the
 * bus.
 */
#include "objects/Buttons/ReturnSteeringStateController.h"

#include "kernel/GameManager/GameState.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "objects/Buttons/ClampedButtonController.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"

namespace Game::Entities::Interactable {

namespace {
void UpdateHammer(DI::SignalBus* bus) {
  if (bus)
    bus->FireIfDeclared(Managers::BonusManager::Signals::UpdateBonusSignal{
        Managers::BonusManager::BonusType::MultifunctionalHammer});
}
}  // namespace

void ReturnSteeringStateController::Initialize() {
  SteeringStateController::Initialize();
  // Buttons was filled by the base Initialize, so that call has to come first; other kinds of
  // button get no release listener.
  for (ButtonController* button : Buttons)
    if (auto* clamped = dynamic_cast<ClampedButtonController*>(button))
      clamped->SubscrubeCancel(this, [this, life = _life.Token()](Interfaces::IButton& released) {
        if (life.IsAlive()) Cancel(released);
      });
  using Managers::GameManager::Signals::GameStateChangedSignal;
  // Without a bus or the declared signal the mechanism still follows its buttons and merely misses
  // the victory.
  if (_signalBus && _signalBus->IsDeclared<GameStateChangedSignal>())
    _gameStateChanged = _signalBus->Subscribe<GameStateChangedSignal>(
        [this](const GameStateChangedSignal& signal) { OnGameStateChanged(signal); });
}

void ReturnSteeringStateController::Click(Interfaces::IButton&) {
  SetState(1);
  UpdateHammer(_signalBus);
}

void ReturnSteeringStateController::Cancel(Interfaces::IButton& button) {
  button.Return();
  SetState(0);
  UpdateHammer(_signalBus);
}

void ReturnSteeringStateController::OnGameStateChanged(
    const Managers::GameManager::Signals::GameStateChangedSignal& signal) {
  if (signal.NewGameState == Managers::GameManager::GameState::Victory) SetState(1);
}

void ReturnSteeringStateController::OnDestroyed() {
  SteeringStateController::OnDestroyed();
  // This listener holds a bare this and asks no life token, so it has to be ended here.
  _gameStateChanged.Unsubscribe();
}

}  // namespace Game::Entities::Interactable
