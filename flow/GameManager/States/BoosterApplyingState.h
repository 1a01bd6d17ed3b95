#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace DI {
class SignalBus;
}
namespace Game::Managers::BoosterManager {
class BoosterHandler;
}
namespace Game::Managers::GameManager {
class GameManager;
}

namespace Game::Managers::GameManager::States {

// Lets the chosen boosters apply at a level start, then goes on to the briefing (PreGameplay).
// Nothing else leaves it meanwhile.
class BoosterApplyingState final : public GameStateEntity {
 public:
  struct Settings {};

  BoosterApplyingState(GameManager& gameManager, BoosterManager::BoosterHandler& boosterHandler,
                       DI::SignalBus& signalBus)
      : _gameManager(gameManager), _boosterHandler(boosterHandler), _signalBus(signalBus) {}
  void Start() override;
  void Dispose() override;
  // Not before the boosters are applied: the spent boosters always reach the level.
  bool CanLeave() const override;

 private:
  GameManager& _gameManager;
  BoosterManager::BoosterHandler& _boosterHandler;
  DI::SignalBus& _signalBus;
};

}  // namespace Game::Managers::GameManager::States
