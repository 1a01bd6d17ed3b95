#pragma once
#include <cstdint>

namespace Game::Managers::CancelManager {

// What undoing an order does; the ordered object's current state chooses it.
enum class ECancelCommandType : int32_t {
  Task = 0,
  Move = 1,
  Hold = 2,
  ManyWorker = 3,
  AdditionalWorker = 4,
  Uncancel = 5,
};

}  // namespace Game::Managers::CancelManager
