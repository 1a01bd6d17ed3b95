#pragma once
#include "frame/SceneManager/Commands/ISceneLoaderCommandState.h"

namespace DI {
class SignalBus;
}

namespace Game::Managers::SceneManager {

// Tells everyone the current scene is going away.
class CommandStateUnload final : public ISceneLoaderCommandState {
 public:
  explicit CommandStateUnload(DI::SignalBus& signalBus) : _signalBus(signalBus) {}
  void Start() override;
  bool IsComplete() const override { return true; }
  void Tick() override {}

 private:
  DI::SignalBus& _signalBus;
};

}  // namespace Game::Managers::SceneManager
