#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Managers::InputManager {

// A hit on a collider of this object counts as a hit on `Target`: a larger or separate tap area
// for an object.
class InputProxy final : public Engine::Component {
 public:
  Engine::Handle<Engine::GameObject> Target;

  // Authored: "Target" (a reference).
  static const Engine::FieldTable<InputProxy>& Fields();
};

}  // namespace Game::Managers::InputManager
