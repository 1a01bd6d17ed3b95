#pragma once

namespace Game::Managers::NetworkManager::Signals {

// Check whether the content server can be reached, now.
struct NetworkForceCheckSignal {};

}  // namespace Game::Managers::NetworkManager::Signals
