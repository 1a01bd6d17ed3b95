#pragma once
#include "frame/SceneManager/Commands/ISceneLoaderCommandState.h"

namespace Game::Managers::SceneManager {

// The step a queued switch waits in; complete at once.
class CommandStateInitialized final : public ISceneLoaderCommandState {
 public:
  void Start() override {}
  bool IsComplete() const override { return true; }
  void Tick() override {}
};

}  // namespace Game::Managers::SceneManager
