#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "kernel/Interfaces/EWorkerType.h"
#include "platform/core/Object.h"
#include "platform/core/SceneDataFwd.h"

namespace DI {
class Container;
}
namespace Engine {
class Engine;
class GameObject;
class ILog;
class ITime;
}  // namespace Engine

namespace Render {
class SpriteRenderer;
}

namespace Game::Entities::Workers {

class WorkerView;

// The parts of a worker's scope that walk it and draw it, for the installers of worker templates.
// Each binds into the worker's own scope `container`; `root` is the template's root object. The
// worker's facade (IAIFacade) and its animation controller are the caller's to bind; the game state,
// the pause flag, the waypoint graph and the effect player come from the scopes above.
struct WorkerBindings {
  // The WorkerView on the root or one of its children, as itself and its interfaces, with the
  // enabled renderers under its children "up_right", "down_right" and "down" (taken when the view is
  // built) and the effects when they are set. A view without one of the three children cannot be
  // built: the scope fails to compose, naming the child.
  static void BindWorkerView(DI::Container& container, Engine::GameObject& root, Engine::Prefab runEffect,
                             Engine::Prefab teleportEffect);
  // The enabled renderers of the view's child `child` and everything below it, now; a view without
  // that child throws DI::ResolveError naming it (the scope fails to compose).
  static std::vector<Engine::Handle<Render::SpriteRenderer>> EnabledRenderers(const WorkerView& view,
                                                                              const char* child);
  // The worker's AI queue (AIController) over the scope's IAIFacade.
  static void BindAIController(DI::Container& container);
  // WorkerMovementController as itself and its interfaces, with its speed, arrival distance and a
  // path seeker of its own, on `time`'s frame time.
  static void BindWorkerMovementController(DI::Container& container, Engine::GameObject& root, float speed,
                                           float epsilon, const Engine::ITime& time);
  // The factories of the walking, waiting and callback steps that a worker's own pipelines queue.
  static void BindTaskFactories(DI::Container& container, const Engine::ITime& time);
  // The factories of every step a worker's own controller queues, in this order: the walks to an
  // object, to a point and to a point with a bag, the timeout, the work, the secondary work, the wait
  // for the others, the callback, the drag, the drop and the teleport to a point.
  static void BindWorkerTaskFactories(DI::Container& container, Engine::Engine& engine);
  // The authored names of the worker types ("Worker", "MainHero", ...).
  static const std::vector<std::pair<std::string_view, Enums::EWorkerType>>& WorkerTypeNames();
};

}  // namespace Game::Entities::Workers
