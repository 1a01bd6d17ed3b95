#pragma once
#include "frame/SceneManager/Commands/ISceneLoaderCommandState.h"

namespace Game::Managers::FadeManager {
class FadeManager;
}

namespace Game::Managers::SceneManager {

// Uncovers the screen; complete once the overlay is transparent.
class CommandStateFadeOut final : public ISceneLoaderCommandState {
 public:
  explicit CommandStateFadeOut(FadeManager::FadeManager& fadeManager) : _fadeManager(fadeManager) {}
  void Start() override;
  bool IsComplete() const override;
  void Tick() override {}

 private:
  FadeManager::FadeManager& _fadeManager;
};

}  // namespace Game::Managers::SceneManager
