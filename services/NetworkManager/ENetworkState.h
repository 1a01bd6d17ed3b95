#pragma once
#include <cstdint>

namespace Game::Managers::NetworkManager {

// Whether the content server can be reached. Never renumber.
enum class ENetworkState : int32_t {
  Aviability = 0,  // the last check reached the server
  Checking = 1,    // a request is under way
  ForceCheck = 2,  // check at the next late tick
  Error = 3,       // unreachable, or not known yet
};

}  // namespace Game::Managers::NetworkManager
