#pragma once
#include "frame/SceneManager/Commands/ISceneLoaderCommandState.h"

namespace Game::Managers::FadeManager {
class FadeManager;
}

namespace Game::Managers::SceneManager {

// Fades the overlay to a target alpha: 1 covers the screen before a switch, 0 uncovers it after.
// Complete once the overlay has reached it.
class CommandStateFade final : public ISceneLoaderCommandState {
 public:
  static constexpr float Covered = 1;
  static constexpr float Uncovered = 0;

  CommandStateFade(FadeManager::FadeManager& fadeManager, float targetAlpha)
      : _fadeManager(fadeManager), _targetAlpha(targetAlpha) {}
  void Start() override;
  bool IsComplete() const override;
  void Tick() override {}

 private:
  FadeManager::FadeManager& _fadeManager;
  float _targetAlpha;
};

}  // namespace Game::Managers::SceneManager
