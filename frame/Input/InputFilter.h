#pragma once
#include <optional>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::InputManager {

// The filter test shared by the touch, mouse and gamepad managers: with a non-empty filter array
// only its objects and their active descendants are allowed (empty entries skipped); with none or
// an empty array everything is, none included.
class InputFilter {
 public:
  using Filters = std::optional<std::vector<Engine::Handle<Engine::GameObject>>>;
  static bool Allows(const Filters& filters, const Engine::GameObject* object);
};

}  // namespace Game::Managers::InputManager
