#pragma once
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/SpellManager/ESpellType.h"
#include "platform/core/Routine.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"
#include "rules/SpellManager/SpellAdditionalWorkerHandler.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}
namespace Game::Managers::ResourceManager {
class ResourceManager;
}

namespace Game::Managers::SpellManager {

class SpellManager;

// The bar's animated changes: every increase or decrease of spell points runs its own routine that
// moves the bar a step each frame (also while the game is paused), so several may run at once.
class SpellChangedHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  SpellChangedHandler(SpellManager& spellManager, AsyncManager::AsyncManager& asyncManager, DI::SignalBus& signalBus)
      : _spellManager(spellManager), _asyncManager(asyncManager), _signalBus(signalBus) {}
  ~SpellChangedHandler() override;
  void Initialize() override;
  void Dispose() override;

 private:
  Engine::Routine Change(float point, int steps, bool increase);

  SpellManager& _spellManager;
  AsyncManager::AsyncManager& _asyncManager;
  DI::SignalBus& _signalBus;
  std::vector<Engine::RoutineHandle> _routines;
  std::vector<DI::Subscription> _subscriptions;
};

// The gift of the bonus-resources spell: its count of food and of wood into the level's stock.
class SpellBonusResourcesHandler final : public DI::IInitializable, public DI::IDisposable {
 public:
  SpellBonusResourcesHandler(SpellManager& spellManager, ResourceManager::ResourceManager& resourceManager,
                             DI::SignalBus& signalBus)
      : _spellManager(spellManager), _resourceManager(resourceManager), _signalBus(signalBus) {}
  void Initialize() override;
  void Dispose() override { _started = {}; }

 private:
  SpellManager& _spellManager;
  ResourceManager::ResourceManager& _resourceManager;
  DI::SignalBus& _signalBus;
  std::vector<Entities::ResourceStack> _stacks;
  DI::Subscription _started;
};

// Whether a spell type may be cast now (the spell buttons ask).
class SpellAviabilityHandler final {
 public:
  explicit SpellAviabilityHandler(const SpellAdditionalWorkerHandler& additionalWorker)
      : _additionalWorker(additionalWorker) {}
  // An extra worker of an earlier cast keeps the additional-worker spell back; every other type may
  // be cast.
  bool CheckSpellAviability(ESpellType type) const {
    return type != ESpellType::AdditionalWorker || _additionalWorker.IsAviability();
  }

 private:
  const SpellAdditionalWorkerHandler& _additionalWorker;
};

}  // namespace Game::Managers::SpellManager
