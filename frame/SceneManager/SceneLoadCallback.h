#pragma once
#include <functional>

#include "platform/core/AsyncOperation.h"

namespace Game::Managers::SceneManager {

// Called by the engine with the load operation once a switched-to scene is loaded.
using SceneLoadCallback = std::function<void(Engine::AsyncOperation&)>;

}  // namespace Game::Managers::SceneManager
