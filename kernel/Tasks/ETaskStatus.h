#pragma once
#include <cstdint>

namespace Game::Managers::TaskManager {

// Where a task stands. Only the first three are offered workers.
enum class ETaskStatus : int32_t {
  Pending = 0,
  Preparing = 1,
  WaitingOthers = 2,
  Running = 3,
  Finished = 4,
  Cancelled = 5,
  WaitingCancel = 6,
};

}  // namespace Game::Managers::TaskManager
