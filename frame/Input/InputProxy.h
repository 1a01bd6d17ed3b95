#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::InputManager {

// A hit on a collider of this object counts as a hit on `Target`: a larger or separate tap area
// for an object.
class InputProxy final : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> Target;
};

}  // namespace Game::Managers::InputManager
