/*
 * Announces the totem's effect on the signal bus each time the state is entered, with FloatParam0
 * as its strength, or 0 without settings.
 */
#include "states/TotemState/TotemState.h"

#include "kernel/Settings/BalanceSettings.h"
#include "platform/di/SignalBus.h"
#include "rules/TotemManager/Signals/TotemEffectStartedSignal.h"

namespace Game::Entities::Interactable::States {

void TotemState::Enter() {
  BaseState::Enter();
  ApplyTotem(TotemType);
}

void TotemState::ApplyTotem(Managers::TotemManager::ETotemType totemType) {
  if (!_services.SignalBus) return;
  _services.SignalBus->FireIfDeclared(
      Managers::TotemManager::Signals::TotemEffectStartedSignal{totemType, BalanceSettings ? BalanceSettings->FloatParam0 : 0});
}

}  // namespace Game::Entities::Interactable::States
