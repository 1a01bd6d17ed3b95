#pragma once
#include <cstdint>

namespace Game::Managers::TaskManager {

// Why an order on an object was refused; handed to the object's NotifyFailedTask.
enum class ETaskFailedReason : int32_t {
  NotEnoughFreeWorkers = 0,
  NotEnoughResources = 1,
  NotEnoughWorkers = 2,
  PathBlocked = 3,
};

}  // namespace Game::Managers::TaskManager
