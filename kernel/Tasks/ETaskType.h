#pragma once
#include <cstdint>

namespace Game::Managers::TaskManager {

// How a task gathers its workers: Sync for taps, fast and drop tasks, Async for a task that collects
// its workers one call at a time. The worker's animation reads it; the task manager only stores it.
enum class ETaskType : int32_t { Sync = 0, Async = 1 };

}  // namespace Game::Managers::TaskManager
