/*
 * Passes the start and stop of two spells on to the booster provider. The constructor subscribes
 * to both signals, so the handler works from the moment it is built; a start applies a booster,
 * and the matching stop applies the same booster type again with an empty list or a 1. Nothing is
 * remembered about running spells, so the pairing rests on both switches naming the same spell and
 * booster types.
 */
#include "objects/SpellHandler/SpellHandler.h"

#include <memory>
#include <vector>

#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/SpellManager/Signals/SpellStartedSignal.h"
#include "kernel/SpellManager/Signals/SpellStopedSignal.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"

namespace Game::Entities::Interactable::Handlers {

namespace {

using Managers::BoosterManager::BoosterArgument;
using Managers::BoosterManager::BoosterType;
using Managers::SpellManager::ESpellType;

ResourceStack Stack(Enums::EResourceType type, Enums::EResourceEffectType effect, int count) {
  ResourceStack stack;
  stack.ResourceType = type;
  stack.EffectType = effect;
  stack.ResourceCount = count;
  return stack;
}

}  // namespace

SpellHandler::SpellHandler(DI::SignalBus* signalBus, Managers::BoosterManager::IBoosterProvider& boosterProvider)
    : _signalBus(signalBus), _boosterProvider(boosterProvider) {
  using namespace Managers::SpellManager::Signals;
  // Either both signals are subscribed to or neither is: with the start alone, a booster could
  // begin and get no stop. The null test comes first because the other two call through the bus.
  if (!_signalBus || !_signalBus->IsDeclared<SpellStartedSignal>() || !_signalBus->IsDeclared<SpellStopedSignal>())
    return;
  _spellStarted = _signalBus->Subscribe<SpellStartedSignal>([this](const SpellStartedSignal& s) { OnSpellStarted(s); });
  _spellStoped = _signalBus->Subscribe<SpellStopedSignal>([this](const SpellStopedSignal& s) { OnSpellStoped(s); });
}

void SpellHandler::Bind(DI::Container& container) {
  container.Bind<SpellHandler>()
      .FromMethod([](DI::Resolver& r) {
        // The bus may be missing, as the constructor accepts null, but the provider is kept as a
        // reference and has to resolve.
        return std::make_unique<SpellHandler>(r.TryResolve<DI::SignalBus>(),
                                              r.Resolve<Managers::BoosterManager::IBoosterProvider>());
      })
      .AsSingle()
      .NonLazy();
}

void SpellHandler::Dispose() {
  // Empty subscriptions replace the held ones, because the callbacks capture this and must not run
  // once the handler is gone.
  _spellStarted = {};
  _spellStoped = {};
}

void SpellHandler::OnSpellStarted(const Managers::SpellManager::Signals::SpellStartedSignal& signal) {
  using Enums::EResourceEffectType;
  using Enums::EResourceType;
  switch (signal.SpellType) {
    case ESpellType::AdditionalResources: {
      // The spell's value counts whole resources: 2.7 gives 2 of each.
      const int count = static_cast<int>(signal.Value);
      _boosterProvider.AppliedBooster(
          BoosterType::StartPack,
          {Stack(EResourceType::Food, EResourceEffectType::Food, count),
           Stack(EResourceType::Gold, EResourceEffectType::Gold, count),
           Stack(EResourceType::Wood, EResourceEffectType::Wood, count)});
      break;
    }
    case ESpellType::Acceleration:
      _boosterProvider.AppliedBooster(BoosterType::Acceleration, {BoosterArgument(signal.Value)});
      break;
    default:
      break;
  }
}

void SpellHandler::OnSpellStoped(const Managers::SpellManager::Signals::SpellStopedSignal& signal) {
  switch (signal.SpellType) {
    case ESpellType::AdditionalResources:
      _boosterProvider.AppliedBooster(BoosterType::StartPack, {});
      break;
    case ESpellType::Acceleration:
      // Acceleration ends with an explicit 1.0 where the start pack ends with an empty list: a
      // start of 1.5 sends 1.5, its stop sends 1.
      _boosterProvider.AppliedBooster(BoosterType::Acceleration, {BoosterArgument(1.0f)});
      break;
    default:
      break;
  }
}

}  // namespace Game::Entities::Interactable::Handlers
