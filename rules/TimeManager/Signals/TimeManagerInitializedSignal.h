#pragma once

namespace Game::Managers::TimeManager::Signals {

// The level's times are set: the time bar can draw its marks.
struct TimeManagerInitializedSignal {};

}  // namespace Game::Managers::TimeManager::Signals
