/*
 * Caches for each bonus whether it can be used now. Signals about game state, tasks, resources and
 * bonuses trigger a new check, while IsAviabilityBonus only reads the last result. Checking the
 * hammer also acts: when no object takes it, a cancel signal goes out. Until Initialize has
 * subscribed, the cache changes only through direct calls to the check methods.
 */
#include "rules/BonusManager/BonusAviabilityHandler.h"

#include "kernel/BonusManager/ICancelAviability.h"
#include "kernel/BonusManager/IHammerBonusProvider.h"
#include "kernel/BonusManager/Signals/CancelBonusSignal.h"
#include "kernel/BonusManager/Signals/StopBonusSignal.h"
#include "kernel/GameManager/Signals/GameStateChangedSignal.h"
#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskRemovedSignal.h"
#include "platform/di/SignalBus.h"
#include "rules/BonusManager/Signals/BonusCountChangedSignal.h"
#include "rules/BonusManager/Signals/UpdateBonusSignal.h"
#include "rules/ResourceManager/Signals/ResourceChangedSignal.h"

namespace Game::Managers::BonusManager {

using GameManager::GameState;

BonusAviabilityHandler::BonusAviabilityHandler(InteractableManager::IInteractableManager* interactableManager,
                                               ICancelAviability* cancelAviability, DI::SignalBus& signalBus)
    : _interactableManager(interactableManager), _cancelAviability(cancelAviability), _signalBus(signalBus) {
  // Gives each type an entry, so a query before the first check answers false. The loop relies on
  // CancelTask being the last enum value.
  for (int32_t type = 0; type <= static_cast<int32_t>(BonusType::CancelTask); ++type)
    _aviabilityBonus[static_cast<BonusType>(type)] = false;
}

void BonusAviabilityHandler::Initialize() {
  _subscriptions.push_back(_signalBus.Subscribe<GameManager::Signals::GameStateChangedSignal>(
      [this](const GameManager::Signals::GameStateChangedSignal& signal) {
        // Checks on entering Gameplay from whatever state, and on leaving BoosterApplying to
        // whatever state. Going from Gameplay to Menu, for instance, leaves the cache alone.
        if (signal.NewGameState == GameState::Gameplay || signal.OldGameState == GameState::BoosterApplying) CheckAll();
      }));
  auto all = [this] { CheckAll(); };
  // Only what the level declares is heard: a scope without tasks or stock has nothing to re-check.
  if (_signalBus.IsDeclared<TaskManager::Signals::TaskCreatedSignal>())
    _subscriptions.push_back(_signalBus.Subscribe<TaskManager::Signals::TaskCreatedSignal>(all));
  if (_signalBus.IsDeclared<TaskManager::Signals::TaskRemovedSignal>())
    _subscriptions.push_back(_signalBus.Subscribe<TaskManager::Signals::TaskRemovedSignal>(all));
  if (_signalBus.IsDeclared<ResourceManager::Signals::ResourceChangedSignal>())
    _subscriptions.push_back(_signalBus.Subscribe<ResourceManager::Signals::ResourceChangedSignal>(all));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::BonusCountChangedSignal>(all));
  _subscriptions.push_back(_signalBus.Subscribe<Signals::UpdateBonusSignal>(
      [this](const Signals::UpdateBonusSignal& signal) { Check(signal.BonusType); }));
  // CancelBonusSignal is deliberately absent from these subscriptions: Check fires it, so with no
  // target for the hammer, Check would call itself without end.
  _subscriptions.push_back(_signalBus.Subscribe<Signals::StopBonusSignal>(
      [this](const Signals::StopBonusSignal& signal) { Check(signal.BonusType); }));
}

BonusAviabilityHandler::~BonusAviabilityHandler() = default;

// Ends the updates only; the cached answers remain readable.
void BonusAviabilityHandler::Dispose() { _subscriptions.clear(); }

// A type without an entry counts as not usable.
bool BonusAviabilityHandler::IsAviabilityBonus(BonusType type) const {
  auto entry = _aviabilityBonus.find(type);
  return entry != _aviabilityBonus.end() && entry->second;
}

void BonusAviabilityHandler::CheckAll() {
  Check(BonusType::MultifunctionalHammer);
  Check(BonusType::CancelTask);
}

void BonusAviabilityHandler::Check(BonusType type) {
  if (type == BonusType::MultifunctionalHammer) {
    bool any = false;
    if (_interactableManager)
      for (auto* target : _interactableManager->GetInteractableTargets()) {
        // Gives null for a target that does not take the hammer. One available provider is enough,
        // so the search ends there.
        auto* provider = dynamic_cast<IHammerBonusProvider*>(target);
        if (provider && provider->IsAvailableBonus()) {
          any = true;
          break;
        }
      }
    // Stored before the signal below, so a listener that asks during the cancel already gets
    // false.
    _aviabilityBonus[type] = any;
    // Fired at each check without a target, not only when the answer changes. A bonus that is not
    // started ignores it, so repeats are harmless.
    if (!any) {
      Signals::CancelBonusSignal cancel;
      cancel.BonusType = BonusType::MultifunctionalHammer;
      _signalBus.Fire(cancel);
    }
  } else if (type == BonusType::CancelTask) {
    // Without a cancel stack the answer is false. Unlike the hammer branch, this one fires
    // nothing.
    _aviabilityBonus[type] = _cancelAviability && _cancelAviability->IsAviability();
  }
}

}  // namespace Game::Managers::BonusManager
