#pragma once
#include "platform/core/AsyncOperation.h"

namespace Game::Managers::SceneManager::Signals {

// A scene load step has begun. The operation is none at that moment: the load itself starts once
// the asset clean-up is done.
struct LoadingLevelStartedSignal {
  Engine::AsyncOp AsyncOperation;
};

}  // namespace Game::Managers::SceneManager::Signals
