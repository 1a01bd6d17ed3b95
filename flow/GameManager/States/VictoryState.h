#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::GameManager::States {

// The level was won; the win flow runs elsewhere.
class VictoryState final : public GameStateEntity {
 public:
  struct Settings {
    float WaitingTime = 0;  // seconds; nothing reads it
  };
};

}  // namespace Game::Managers::GameManager::States
