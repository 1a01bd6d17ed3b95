#pragma once

namespace Game::Managers::GameManager::Signals {

// Every chapter cover refreshes.
struct UpdateAllChaptersSignal {};

}  // namespace Game::Managers::GameManager::Signals
