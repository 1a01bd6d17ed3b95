/*
 * Adds a reward signal to the restorable's finish: spell points for one variant, level time or
 * spell points by difficulty for the other. The reward is sent and the effect played before
 * FinishAndRestore runs the base finish and starts the restore. The timed variant settles its
 * difficulty on entry, and the finish relies on that choice.
 */
#include "states/RestoreableState/SpellRestoreableState.h"

#include "kernel/Settings/BalanceSettings.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "rules/TimeManager/Signals/IncreaseLevelTimeSignal.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/SaveManager/ISaveManager.h"
#include "services/SaveManager/ISaveStorage.h"
#include "states/BaseState/StateRefusal.h"

namespace Game::Entities::Interactable::States {

using Enums::EResourceType;
using Managers::GameManager::EGameDifficulty;

void SpellRestoreableState::OnInteractionFinished(int multiplier) {
  // A yield without a SpellPoint stack still sends the signal, with a count of 0. The multiplier
  // does not scale the points.
  if (auto* bus = _services.SignalBus)
    bus->FireIfDeclared(Managers::SpellManager::Signals::IncreaseSpellPointSignal{GiveCount(EResourceType::SpellPoint)});
  PlayEffect(FXSettings.OnFinished, GetFXPosition(), 0);
  FinishAndRestore(multiplier);
}

void TimeRestoreableState::Construct(DI::Resolver& resolver) {
  RestoreableState::Construct(resolver);
  _saveManager = resolver.TryResolve<Managers::SaveManager::ISaveManager>();
  // An asset handed over before construction is kept, and the name is then not looked up.
  if (!_easyDifficultBalanceSettings && !EasyDifficultBalanceSettingsName.empty())
    if (auto* registry = resolver.TryResolve<Managers::PackManager::BalanceSettingsRegistry>())
      _easyDifficultBalanceSettings = registry->Find(EasyDifficultBalanceSettingsName);
  // An object already refused for its restore time gets no second error.
  if (!_easyDifficultBalanceSettings && !_isRefused)
    RefuseObject(*this, resolver, "TimeRestoreableState", "EasyDifficultBalanceSettings",
                 EasyDifficultBalanceSettingsName.empty()
                     ? std::string("no balance asset for the easiest difficulty")
                     : "the balance asset \"" + EasyDifficultBalanceSettingsName + "\" is missing",
                 _refusal);
}

void TimeRestoreableState::Enter() {
  RestoreableState::Enter();
  // Without an active storage the difficulty stays as set by SetDifficulty, or Challenge by
  // default.
  if (_saveManager)
    if (auto* storage = _saveManager->GetActiveStorage()) _gameDifficulty = storage->GetGameDifficulty();
  // The restore time taken at construction stays.
  if (_gameDifficulty == EGameDifficulty::Relax && _easyDifficultBalanceSettings)
    BalanceSettings = _easyDifficultBalanceSettings;
}

void TimeRestoreableState::OnInteractionFinished(int multiplier) {
  if (auto* bus = _services.SignalBus) {
    // Both branches read the Give stacks through GiveCount, so the asset swapped in on entry has
    // to be in place by now for the easiest difficulty to give its own count.
    if (_gameDifficulty == EGameDifficulty::Relax)
      bus->FireIfDeclared(
          Managers::SpellManager::Signals::IncreaseSpellPointSignal{GiveCount(EResourceType::SpellPoint)});
    else
      bus->FireIfDeclared(Managers::TimeManager::Signals::IncreaseLevelTimeSignal{
          static_cast<float>(GiveCount(EResourceType::Time))});
  }
  PlayEffect(FXSettings.OnFinished, GetFXPosition(), 0);
  FinishAndRestore(multiplier);
}

}  // namespace Game::Entities::Interactable::States
