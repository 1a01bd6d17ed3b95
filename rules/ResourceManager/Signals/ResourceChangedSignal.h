#pragma once

namespace Game::Managers::ResourceManager::Signals {

// The level's stock changed.
struct ResourceChangedSignal {};

}  // namespace Game::Managers::ResourceManager::Signals
