#pragma once
#include <cstdint>

#include "kernel/Interactable/IconStack.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Game::Entities::Interactable::Components {

// One worker's icon over its home building: the lit picture while the worker is at home, the dimmed
// one while it is out. Its two pictures are its children "Enable" and "Disable".
class WorkerIcon final : public Engine::Component {
 public:
  enum class EState : int32_t { Disable = 0, Enable = 1 };

  void SetParametrs(Engine::Vec3 position, const IconStack& iconStack);
  void SetPosition(Engine::Vec3 position);
  void SetIcon(const IconStack& iconStack);
  void Enable();
  void Disable();
  // Both pictures hidden; the state stays.
  void Unvisible();

  EState State = EState::Disable;

 private:
  Engine::GameObject* Picture(const char* name) const;
};

}  // namespace Game::Entities::Interactable::Components
