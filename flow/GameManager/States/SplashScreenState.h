/*
 * Declares a state that overrides only its start; it keeps a reference to the scene manager, which
 * must therefore outlive it.
 */
#pragma once
#include "flow/GameManager/States/GameStateEntity.h"

namespace Game::Managers::SceneManager {
class SceneManager;
}

namespace Game::Managers::GameManager::States {

// Shows the splash slideshow.
class SplashScreenState final : public GameStateEntity {
 public:
  explicit SplashScreenState(SceneManager::SceneManager& sceneManager) : _sceneManager(sceneManager) {}
  void Start() override;

 private:
  SceneManager::SceneManager& _sceneManager;
};

}  // namespace Game::Managers::GameManager::States
