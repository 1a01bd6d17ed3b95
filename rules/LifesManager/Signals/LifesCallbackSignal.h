#pragma once

namespace Game::Managers::LifesManager::Signals {

// Asks LifesManager to tell the lives again (a life counter that was just built).
struct LifesCallbackSignal {};

}  // namespace Game::Managers::LifesManager::Signals
