/*
 * Turns the start and stop signals of two spells into boosters for the level's objects and speed
 * factors for its workers. Initialize() subscribes, and the handlers pass values on through
 * ToObjects() and ToWorkers(). Nothing is remembered about who received an effect: a stop
 * addresses whatever is registered at that moment, with values that replace those of the start.
 * Other spell types pass through without effect.
 */
#include "rules/SpellManager/SpellBoosterHandler.h"

#include "kernel/Interactable/IInteractableManager.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/IWorkerManager.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::SpellManager {

using BoosterManager::BoosterArgument;
using BoosterManager::BoosterType;
using Entities::Enums::EResourceEffectType;
using Entities::Enums::EResourceType;

namespace {
// Wraps one resource amount as a booster argument; the effect type is passed along with the
// resource type it belongs to.
BoosterArgument Stack(int32_t count, EResourceType type, EResourceEffectType effect) {
  return BoosterArgument(Entities::ResourceStack{count, type, effect});
}
}  // namespace

SpellBoosterHandler::~SpellBoosterHandler() { Dispose(); }

void SpellBoosterHandler::Initialize() {
  _started = _signalBus.Subscribe<Signals::SpellStartedSignal>([this](const Signals::SpellStartedSignal& signal) {
    if (signal.SpellType == ESpellType::Acceleration) {
      ToObjects(BoosterType::Acceleration, {BoosterArgument(signal.Value)});
      ToWorkers(signal.Value);
    } else if (signal.SpellType == ESpellType::AdditionalResources) {
      // The signal carries a float, and the cast drops the fraction: 2.9 gives 2 of food, gold and
      // wood.
      const auto count = static_cast<int32_t>(signal.Value);
      ToObjects(BoosterType::StartPack, {Stack(count, EResourceType::Food, EResourceEffectType::Food),
                                         Stack(count, EResourceType::Gold, EResourceEffectType::Gold),
                                         Stack(count, EResourceType::Wood, EResourceEffectType::Wood)});
    }
  });
  _stopped = _signalBus.Subscribe<Signals::SpellStopedSignal>([this](const Signals::SpellStopedSignal& signal) {
    if (signal.SpellType == ESpellType::Acceleration) {
      // 1 is the neutral factor. It is sent as a new value, not as a division by the old one, so
      // the stop need not know how strong the spell was.
      ToObjects(BoosterType::Acceleration, {BoosterArgument(1.0f)});
      ToWorkers(1.0f);
    } else if (signal.SpellType == ESpellType::AdditionalResources) {
      // The empty list stands for a start pack with nothing in it and takes the place of the three
      // stacks sent at the start.
      ToObjects(BoosterType::StartPack, {});
    }
  });
}

void SpellBoosterHandler::Dispose() {
  // Dropping the subscriptions only ends the listening; effects already handed out are not taken
  // back.
  _started = {};
  _stopped = {};
}

void SpellBoosterHandler::ToObjects(BoosterType type, const std::vector<BoosterArgument>& args) {
  if (!_interactables) return;
  // A copy: an object may come or go while it takes the booster.
  const auto targets = _interactables->GetInteractableTargets();
  // Taking boosters is optional for a target: the cast gives null for one that is no
  // IBoosterProvider, and it is skipped.
  for (auto* target : targets)
    if (auto* provider = dynamic_cast<BoosterManager::IBoosterProvider*>(target)) provider->AppliedBooster(type, args);
}

void SpellBoosterHandler::ToWorkers(float multiplier) {
  if (!_workers) return;
  // Here too the cast filters: a worker without the IWorkerFacade interface keeps its speed.
  for (auto* worker : _workers->GetAllWorkers())
    if (auto* facade = dynamic_cast<Entities::Workers::IWorkerFacade*>(worker)) facade->SetSpeedMultiplier(multiplier);
}

}  // namespace Game::Managers::SpellManager
