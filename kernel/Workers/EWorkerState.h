#pragma once
#include <cstdint>

namespace Game::Entities::Enums {

// Where a worker is in its day: in its building, free, working on a task, or waiting at one.
enum class EWorkerState : int32_t { InBuilding = 0, Free = 1, Busy = 2, Waiting = 3 };

struct EWorkerStateExtention {
  // Busy and Waiting; compared as unsigned, so every value past Free counts as busy.
  static bool IsBusy(EWorkerState state) {
    return static_cast<uint32_t>(state) > static_cast<uint32_t>(EWorkerState::Free);
  }
};

}  // namespace Game::Entities::Enums
