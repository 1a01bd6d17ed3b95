#pragma once
#include <any>
#include <vector>

#include "platform/di/Subscription.h"
#include "workers/AlignManager/MapEntity.h"

namespace DI {
class SignalBus;
}
namespace StateMachine {
class Fsm;
}

namespace Game::FSMCustom {

// Sits on a level object that carries a tutorial machine: hands the machine's actions the level's
// services once, when the level's scope initialises it, and tells the machine "ON_GAME_STARTED"
// every time play begins.
class FSMMap final : public Entities::MapEntity {
 public:
  static constexpr const char* GameStartedEvent = "ON_GAME_STARTED";

  void Construct(DI::Resolver& resolver) override;
  void Initialize() override;
  void OnDestroyed() override;

  // The options array as the actions get it (TutorialOptions gives the slots).
  const std::vector<std::any>& Options() const { return _options; }

 private:
  std::vector<std::any> _options;
  DI::SignalBus* _signalBus = nullptr;
  StateMachine::Fsm* _innerfsm = nullptr;
  DI::Subscription _gameStateChanged;
};

}  // namespace Game::FSMCustom
