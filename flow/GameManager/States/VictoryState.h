#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::GameManager::States {

// The level was won; the win flow runs elsewhere.
class VictoryState final : public GameStateEntity {
 public:
  struct Settings {
    float WaitingTime = 0;  // seconds; nothing reads it
    static const Engine::FieldTable<Settings>& Fields();
  };
};

}  // namespace Game::Managers::GameManager::States
