#pragma once
#include "platform/core/Object.h"

namespace Engine {
class Component;
class GameObject;
}  // namespace Engine
namespace Game::Entities::Interactable {
class IInteractableTarget;
}
namespace Game::Entities::Workers {
class IAIFacade;
class IWorker;
class IWorkerComponents;
}  // namespace Game::Entities::Workers

namespace Game::AI {

// What the interaction and drag steps reach of the worker behind an IAIFacade.
struct AIWorkerParts {
  // The worker's own parts; null for a facade that has none (a test double, a simpler kind).
  static Entities::Workers::IWorkerComponents* Components(Entities::Workers::IAIFacade& aiFacade);
  // The worker as the task manager knows it: its facade's IWorker, else the facade itself when it is one.
  static Entities::Workers::IWorker* Worker(Entities::Workers::IAIFacade& aiFacade);
  // The engine object that moves with the worker: the facade's own object when the facade is a
  // component, else the worker's scene object; null when neither is there.
  static Engine::GameObject* SceneObject(Entities::Workers::IAIFacade& aiFacade);
  // Turns the worker's animation towards the target's object, from where its view stands.
  static void FaceTarget(Entities::Workers::IAIFacade& aiFacade, Entities::Interactable::IInteractableTarget& target);
};

// The object a step works on, read as gone once its engine component is destroyed (a target that
// is no component is taken to live as long as the step).
class AITargetRef {
 public:
  explicit AITargetRef(Entities::Interactable::IInteractableTarget& target);
  // Read by every step every frame, so kept here: a generation check, no call.
  Entities::Interactable::IInteractableTarget* Get() const { return _isComponent && !_component ? nullptr : _target; }

 private:
  Entities::Interactable::IInteractableTarget* _target;
  Engine::Handle<Engine::Component> _component;
  bool _isComponent = false;
};

}  // namespace Game::AI
