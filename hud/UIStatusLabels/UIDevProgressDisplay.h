#pragma once
#include <vector>

#include "platform/context/IInjectable.h"
#include "platform/core/Component.h"
#include "platform/di/Subscription.h"

namespace DI {
class Container;
class Resolver;
class SignalBus;
}  // namespace DI
namespace Game::Managers::GameManager {
class IGameManager;
}

namespace Game::UI {

// The developer's readout of how far the level has come, shown in developer mode and written each
// time the level is paused.
class UIDevProgressDisplay final : public Engine::Component, public Context::IInjectable {
 public:
  void Construct(DI::Resolver& resolver) override;
  void Construct(DI::SignalBus& signalBus, Managers::GameManager::IGameManager& gameManager, DI::Container* scope,
                 bool devModeFlag);
  void OnPaused();
  void OnDestroyed() override { _subscriptions.clear(); }

 private:
  Managers::GameManager::IGameManager* _gameManager = nullptr;
  // Asked for the level's analytics on every pause: the level may have none.
  DI::Container* _scope = nullptr;
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace Game::UI
