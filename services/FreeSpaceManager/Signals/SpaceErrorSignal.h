#pragma once

namespace Game::Managers::FreeSpaceManager::Signals {

// A download failed for lack of room on the device.
struct SpaceErrorSignal {};

}  // namespace Game::Managers::FreeSpaceManager::Signals
