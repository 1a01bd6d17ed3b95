#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace Engine {
class GameObject;
}

namespace Game::Managers::AsyncManager {

// The engine object on which services that are not components run their routines; it lives as
// long as the application, so do the routines.
class AsyncManager final : public Engine::Component {
 public:
  // The routine's first step runs inside this call.
  Engine::RoutineHandle StartRoutine(Engine::Routine routine);
  // Nothing for a finished routine or an unknown handle.
  void StopRoutine(Engine::RoutineHandle handle);
  // Deferred to the end of the frame, like every destruction.
  void DestroyObject(Engine::GameObject& object);
};

}  // namespace Game::Managers::AsyncManager
