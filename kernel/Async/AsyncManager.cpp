#include "kernel/Async/AsyncManager.h"

#include <limits>
#include <utility>

#include "platform/core/World.h"

namespace Game::Managers::AsyncManager {

namespace {

// Raises the flag when its routine's frame goes: the world stops every routine it still holds
// before it frees its objects.
struct RoutinesGoneFlag {
  explicit RoutinesGoneFlag(std::shared_ptr<bool> gone) : Gone(std::move(gone)) {}
  RoutinesGoneFlag(const RoutinesGoneFlag&) = delete;
  RoutinesGoneFlag& operator=(const RoutinesGoneFlag&) = delete;
  ~RoutinesGoneFlag() { *Gone = true; }
  std::shared_ptr<bool> Gone;
};

// Waits for ever; only its end counts.
Engine::Routine HoldUntilRoutinesGone(std::shared_ptr<bool> gone) {
  const RoutinesGoneFlag flag{std::move(gone)};
  for (;;) co_await Engine::Seconds{std::numeric_limits<float>::infinity()};
}

}  // namespace

void AsyncManager::OnCreated() { WatchRoutines(); }

void AsyncManager::OnDestroyed() {
  if (*_routinesGone || !_watch) return;
  GetWorld().Routines().Stop(_watch);
  _watch = {};
}

void AsyncManager::WatchRoutines() {
  if (_watch || *_routinesGone) return;
  // Hosted by nobody: a host's routines stop when it is switched off, and the watch must not.
  _watch = GetWorld().Routines().Start(HoldUntilRoutinesGone(_routinesGone));
}

Engine::RoutineHandle AsyncManager::StartRoutine(Engine::Routine routine) {
  if (*_routinesGone) return {};
  WatchRoutines();
  return GetWorld().Routines().Start(std::move(routine), this);
}

void AsyncManager::StopRoutine(Engine::RoutineHandle handle) {
  if (*_routinesGone) return;
  GetWorld().Routines().Stop(handle);
}

void AsyncManager::DestroyObject(Engine::GameObject& object) { GetWorld().Destroy(object); }

}  // namespace Game::Managers::AsyncManager
