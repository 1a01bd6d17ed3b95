/*
 * Key queries search the frame's lists linearly; a code that is not listed gives false.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace Engine {

bool InputSnapshot::KeyDown(int32_t key) const {
  return std::find(KeysDown.begin(), KeysDown.end(), key) != KeysDown.end();
}

bool InputSnapshot::KeyHeld(int32_t key) const {
  return std::find(KeysHeld.begin(), KeysHeld.end(), key) != KeysHeld.end();
}

}  // namespace Engine
