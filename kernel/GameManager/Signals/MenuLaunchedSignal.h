#pragma once

namespace Game::Managers::GameManager::Signals {

// The menu is up and playing: from now on the menu state may ask a new player for a profile.
struct MenuLaunchedSignal {};

}  // namespace Game::Managers::GameManager::Signals
