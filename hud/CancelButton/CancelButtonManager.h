#pragma once
#include <map>
#include <vector>

#include "frame/Helpers/CustomMemoryPool.h"
#include "hud/CancelButton/CancelButton.h"
#include "kernel/CancelButton/ICancelButtonManager.h"
#include "platform/core/Object.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Subscription.h"

namespace DI {
class SignalBus;
}

namespace Game::UI {

using CancelButtonPool = Helpers::CustomMemoryPool<CancelButton, Managers::TaskManager::ITaskTarget*>;

// The level's cancel buttons, at most one per held object, from Spawn until the object's task is
// removed or the level is won or lost. The buttons get their services here as they are spawned
// (the pool is made while the level scope starts).
class CancelButtonManager final : public ICancelButtonManager, public DI::IInitializable, public DI::IDisposable {
 public:
  struct Services {
    Managers::SaveManager::ISaveManager& SaveManager;
    Analytics::IGameAnalyticsGroup& GameAnalytics;
    Analytics::AnalyticsGlobalContext& AnalyticsGlobalContext;
    Managers::TaskManager::TaskManager& TaskManager;
  };
  CancelButtonManager(CancelButtonPool& cancelButtonPool, DI::SignalBus& signalBus, Services services);
  ~CancelButtonManager() override;

  void Spawn(ITaskTarget& target) override;
  void Remove(ITaskTarget& target) override;
  void Initialize() override;
  void Dispose() override;

  // The target's button, or none.
  CancelButton* Find(const ITaskTarget& target) const;
  int ButtonCount() const { return static_cast<int>(_cancelButtons.size()); }

 private:
  void Remove(const ITaskTarget* target);
  void RemoveAll();

  std::map<const ITaskTarget*, Engine::Handle<Engine::Component>> _cancelButtons;
  CancelButtonPool& _cancelButtonPool;
  DI::SignalBus& _signalBus;
  Services _services;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
