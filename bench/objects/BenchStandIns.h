#pragma once
// Stand-ins the object benches share: a game in Gameplay, a fixed frame and a worker animation that
// does nothing.
#include <cstdint>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "platform/core/Time.h"

namespace Bench {

class Playing final : public Game::Managers::GameManager::IGameManager {
 public:
  Game::Managers::GameManager::GameState GetCurrentState() const override {
    return Game::Managers::GameManager::GameState::Gameplay;
  }
  void ChangeState(Game::Managers::GameManager::GameState) override {}
};

// A tenth of a second every frame.
class TenthOfASecond final : public Engine::ITime {
 public:
  float DeltaTime() const override { return 0.1f; }
  float UnscaledDeltaTime() const override { return 0.1f; }
  double RealtimeSinceStartup() const override { return 0; }
  int64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1; }
};

class StillAnimation final : public Game::Entities::Workers::IAIAnimationController {
 public:
  void SetInteractAnimation(float) override {}
  void SetDirection(Engine::Vec2) override {}
  void SetState(Game::Entities::Workers::EAIAnimationState) override {}
  void SetSpeedMultiplier(float) override {}
  void SetMoveType(float) override {}
  void SetIgnorePause(bool) override {}
  Game::Entities::Workers::EAIAnimationState GetState() const override { return {}; }
};

}  // namespace Bench
