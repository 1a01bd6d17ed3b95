#pragma once
#include <cstdint>
#include <string>

namespace Game::Entities::GameItem {

// The collectable items a finished object can leave behind.
enum class EGameItem : int32_t {
  Star = 0,
};

// The item's name as written in the data ("Star"); a value outside the list throws.
std::string ToString(EGameItem item);

}  // namespace Game::Entities::GameItem
