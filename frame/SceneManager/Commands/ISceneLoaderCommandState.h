#pragma once

namespace Game::Managers::SceneManager {

// One step of a scene switch.
class ISceneLoaderCommandState {
 public:
  virtual ~ISceneLoaderCommandState() = default;
  virtual void Start() = 0;
  virtual bool IsComplete() const = 0;
  virtual void Tick() = 0;
};

}  // namespace Game::Managers::SceneManager
