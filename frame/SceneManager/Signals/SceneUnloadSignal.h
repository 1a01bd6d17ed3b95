#pragma once

namespace Game::Managers::SceneManager::Signals {

// The current scene is about to be replaced; fired once per switch, while the screen is covered.
struct SceneUnloadSignal {};

}  // namespace Game::Managers::SceneManager::Signals
