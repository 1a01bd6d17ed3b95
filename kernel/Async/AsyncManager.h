#pragma once
#include <memory>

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
  // Nothing for a finished routine or an unknown handle, nor once the world is being torn down (its
  // routines are gone by then, while services still stop theirs as they are disposed).
  void StopRoutine(Engine::RoutineHandle handle);
  // Deferred to the end of the frame, like every destruction.
  void DestroyObject(Engine::GameObject& object);

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // Starts the routine that tells, by its end, that the world has let go of its routines.
  void WatchRoutines();

  // Raised when the world's routines are gone; shared with the watching routine, which may end
  // after this component.
  std::shared_ptr<bool> _routinesGone = std::make_shared<bool>(false);
  Engine::RoutineHandle _watch;
};

}  // namespace Game::Managers::AsyncManager
