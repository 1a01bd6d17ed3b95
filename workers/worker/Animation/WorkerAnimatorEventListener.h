#pragma once
#include <string>
#include <vector>

#include "platform/animation/AnimationEventListener.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Subscription.h"

namespace Context {
class ContextSystem;
}
namespace DI {
class Container;
}
namespace Engine {
class GameObject;
}
namespace Render {
class RendererComponent;
}

namespace Game::Entities::Workers {

// Hears the impact moments of the worker's clips and raises them as AnimationEvent with the text
// "hit" (OnAnimatorEvent passes its own text). The animators may sit on objects below its own: when
// it starts it puts a listener of its own kind on each of them and repeats what they raise, as long
// as their object is active. A moment is dropped while every renderer on and below its object is off
// (a hidden worker, one inside its building).
class WorkerAnimatorEventListener final : public Animation::AnimationEventListener {
 public:
  using AnimationEventHandler = Engine::ListenerList<WorkerAnimatorEventListener&, const std::string&>::Handler;

  // The impact moments the clips call; each passes on "hit".
  static constexpr const char* HitFunctions[] = {"hit",   "interact", "interakt", "molotok", "molot", "kirka",
                                                 "lopata", "topor",   "hit_4",    "hit_5",   "hit_6", "gath"};
  static constexpr const char* TextFunction = "OnAnimatorEvent";

  WorkerAnimatorEventListener();

  // Adds a listener to the worker's view object (the WorkerView on `root` or below it) while the
  // worker's scope is installed, and binds it as itself, single. Throws DI::ResolveError naming the
  // worker when it has no view.
  static void Bind(DI::Container& container, Context::ContextSystem& contexts, Engine::GameObject& root);

  // Called with this listener and the moment's text; unsubscribes when the subscription goes.
  [[nodiscard]] Engine::Subscription SubscribeAnimationEvent(AnimationEventHandler handler);

  void OnStart() override;
  // Passes on `text` as AnimationEvent when a renderer of this object or below is on.
  void OnAnimatorEvent(const std::string& text);

 private:
  // The renderers on and below its object, which say whether a moment is drawn.
  void CollectRenderers();
  bool IsAnyRendererEnabled() const;
  void OnChildEvent(WorkerAnimatorEventListener& sender, const std::string& text);

  Engine::ListenerList<WorkerAnimatorEventListener&, const std::string&> _animationEvent;
  std::vector<Engine::Handle<Render::RendererComponent>> _renderer;
  std::vector<Engine::Subscription> _children;
};

}  // namespace Game::Entities::Workers
