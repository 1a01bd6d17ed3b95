#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Engine {
template <typename T>
class FieldTable;
}
namespace Game::Managers::AsyncManager {
class AsyncManager;
}

namespace Game::Managers::GameManager::States {

// The level was lost; the fail flow is driven by its window.
class GameOverState final : public GameStateEntity {
 public:
  struct Settings {
    float WaitingTime = 0;  // seconds
    static const Engine::FieldTable<Settings>& Fields();
  };

  GameOverState(AsyncManager::AsyncManager& asyncManager, const Settings& settings)
      : _asyncManager(asyncManager), _settings(settings) {}
  // Starts a routine on AsyncManager that waits WaitingTime seconds; it outlives the state.
  void Start() override;

 private:
  AsyncManager::AsyncManager& _asyncManager;
  Settings _settings;
};

}  // namespace Game::Managers::GameManager::States
