#pragma once
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class SignalBus;
}  // namespace DI
namespace Game::Managers::BoosterManager {
class IBoosterProvider;
}
namespace Game::Managers::SpellManager::Signals {
struct SpellStartedSignal;
struct SpellStopedSignal;
}  // namespace Game::Managers::SpellManager::Signals

namespace Game::Entities::Interactable::Handlers {

// Turns the start and the end of two spells into boosters on the object's states: extra resources
// become a start pack of food, gold and wood, acceleration speeds the states' timers up. The other
// spells do not reach objects this way.
class SpellHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  // Listens on `signalBus` (the object's) from now on; without a bus, or where the level has no
  // spells, it stays quiet. The provider (the object's controller) must outlive the handler.
  SpellHandler(DI::SignalBus* signalBus, Managers::BoosterManager::IBoosterProvider& boosterProvider);

  // Binds the handler in the object's scope, made at once, over the object's bus and its controller.
  static void Bind(DI::Container& container);

  void Initialize() override {}
  void Dispose() override;

 private:
  void OnSpellStarted(const Managers::SpellManager::Signals::SpellStartedSignal& signal);
  void OnSpellStoped(const Managers::SpellManager::Signals::SpellStopedSignal& signal);

  DI::SignalBus* _signalBus;
  Managers::BoosterManager::IBoosterProvider& _boosterProvider;
  DI::Subscription _spellStarted;
  DI::Subscription _spellStoped;
};

}  // namespace Game::Entities::Interactable::Handlers
