/*
 * Forwards to the world's routine runner and object destruction, passing this component along with
 * each routine it starts so that the routine belongs to it.
 */
#include "kernel/Async/AsyncManager.h"

#include <utility>

#include "platform/core/World.h"

namespace Game::Managers::AsyncManager {

Engine::RoutineHandle AsyncManager::StartRoutine(Engine::Routine routine) {
  return GetWorld().Routines().Start(std::move(routine), this);
}

void AsyncManager::StopRoutine(Engine::RoutineHandle handle) { GetWorld().Routines().Stop(handle); }

void AsyncManager::DestroyObject(Engine::GameObject& object) { GetWorld().Destroy(object); }

}  // namespace Game::Managers::AsyncManager
