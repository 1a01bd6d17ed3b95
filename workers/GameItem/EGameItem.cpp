/*
 * Names items for data and error messages; a value outside the enum leaves the switch and reaches
 * the throw.
 */
#include "workers/GameItem/EGameItem.h"

#include <stdexcept>

namespace Game::Entities::GameItem {

std::string ToString(EGameItem item) {
  switch (item) {
    case EGameItem::Star: return "Star";
  }
  throw std::logic_error("Code should not be reached");
}

}  // namespace Game::Entities::GameItem
