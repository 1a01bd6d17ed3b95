/*
 * Collects animation moments from a worker's animators and raises them through one subscription
 * point. A clip calls a handler by name, OnAnimatorEvent checks that something is being drawn, and
 * the subscribers are notified. Listeners on lower objects feed into the same path through
 * OnChildEvent, so their moments pass the renderer test on both levels.
 */
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"

#include "platform/animation/Animator.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/render/RendererComponent.h"
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Workers {

WorkerAnimatorEventListener::WorkerAnimatorEventListener() {
  // Registered here, not at start: the animators check their clips' moments against the listeners
  // on their object when they first play, and a listener added below at start is then already there.
  for (const char* function : HitFunctions) Handle(function, [this](const std::string&) { OnAnimatorEvent("hit"); });
  Handle(TextFunction, [this](const std::string& text) { OnAnimatorEvent(text); });
}

void WorkerAnimatorEventListener::Bind(DI::Container& container, Context::ContextSystem& contexts,
                                       Engine::GameObject& root) {
  WorkerView* view = root.GetInChildren<WorkerView>(true);
  if (!view) throw DI::ResolveError("The worker " + root.Path() + " has no WorkerView for its animation events");
  auto& listener = contexts.NewComponentOn<WorkerAnimatorEventListener>(view->GetGameObject());
  container.Bind<WorkerAnimatorEventListener>().FromInstance(listener);
}

Engine::Subscription WorkerAnimatorEventListener::SubscribeAnimationEvent(AnimationEventHandler handler) {
  return _animationEvent.Add(std::move(handler));
}

void WorkerAnimatorEventListener::CollectRenderers() {
  // Cleared first so that a second collection, as when a child listener starts after its parent
  // has already filled it, leaves no duplicates.
  _renderer.clear();
  for (Render::RendererComponent* renderer : GetGameObject().GetAllInChildren<Render::RendererComponent>(true))
    _renderer.emplace_back(renderer);
}

void WorkerAnimatorEventListener::OnStart() {
  Engine::GameObject& self = GetGameObject();
  CollectRenderers();
  for (Animation::Animator* animator : self.GetAllInChildren<Animation::Animator>(true)) {
    Engine::GameObject& owner = animator->GetGameObject();
    // This listener already hears the animator on its own object; a second one there would raise
    // each moment twice.
    if (&owner == &self) continue;
    auto& child = owner.Add<WorkerAnimatorEventListener>();
    // It starts only in the next frame; the moments its animator calls in this one count already.
    child.CollectRenderers();
    // The subscription is kept as a member because dropping it would end the listening at once.
    _children.push_back(child.SubscribeAnimationEvent(
        [this](WorkerAnimatorEventListener& sender, const std::string& text) { OnChildEvent(sender, text); }));
  }
}

void WorkerAnimatorEventListener::OnAnimatorEvent(const std::string& text) {
  if (!IsAnyRendererEnabled()) return;
  _animationEvent.Notify(*this, text);
}

bool WorkerAnimatorEventListener::IsAnyRendererEnabled() const {
  for (const auto& handle : _renderer)
    if (const Render::RendererComponent* renderer = handle.Get(); renderer && renderer->Enabled()) return true;
  // An empty list also ends here, so a listener whose renderers were not collected yet raises
  // nothing.
  return false;
}

void WorkerAnimatorEventListener::OnChildEvent(WorkerAnimatorEventListener& sender, const std::string& text) {
  // Going through OnAnimatorEvent makes this listener the sender that subscribers see, not the
  // child.
  if (sender.GetGameObject().ActiveInHierarchy()) OnAnimatorEvent(text);
}

}  // namespace Game::Entities::Workers
