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
  // The routine's first step runs inside this call. Once the world is being torn down nothing is
  // started: the routine is dropped and the handle is empty.
  Engine::RoutineHandle StartRoutine(Engine::Routine routine);
  // Nothing for a finished routine or an unknown handle; during teardown every routine is already
  // gone, while services still stop theirs as they are disposed.
  void StopRoutine(Engine::RoutineHandle handle);
  // Deferred to the end of the frame, like every destruction.
  void DestroyObject(Engine::GameObject& object);
};

}  // namespace Game::Managers::AsyncManager
