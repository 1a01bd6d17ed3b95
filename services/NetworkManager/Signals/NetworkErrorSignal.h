#pragma once

namespace Game::Managers::NetworkManager::Signals {

// A download failed with a network error.
struct NetworkErrorSignal {};

}  // namespace Game::Managers::NetworkManager::Signals
