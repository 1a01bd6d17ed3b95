#pragma once

namespace Game::Managers::NetworkTimeManager::Signals {

// The network clock was read again after the application came back from the background.
struct NetworkTimeReloadedSignal {};

}  // namespace Game::Managers::NetworkTimeManager::Signals
