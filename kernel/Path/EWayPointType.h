#pragma once
#include <cstdint>

namespace Game::Managers::PathService {

// Main waypoints are where a worker may be sent by a tap on empty ground; additional ones only
// shape the roads between them.
enum class EWayPointType : int32_t {
  Main = 0,
  Additional = 1,
};

}  // namespace Game::Managers::PathService
