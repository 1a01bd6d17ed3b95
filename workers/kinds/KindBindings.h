#pragma once
#include <initializer_list>
#include <vector>
#include <string>
#include <utility>

#include "kernel/FXPlayer/IPositionProvider.h"
#include "kernel/Workers/IAIViewController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/di/Container.h"
#include "platform/di/ResolveError.h"
#include "platform/di/TypeName.h"
#include "workers/worker/IWorkerView.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Worker {

// The view of a worker kind, bound as the base binds the plain view but for the kind's own view
// type, which is the consumer of its renderer groups and effects.
struct KindBindings {
  // One renderer group: its identifier and the view's child it is taken from.
  using Group = std::pair<const char*, const char*>;

  // The TView on `root` or below it, as itself, WorkerView, the view's interfaces and `TExtra`; the
  // effects when set; each group the enabled renderers under its child, taken when the view is built.
  template <typename TView, typename... TExtra>
  static TView& BindView(DI::Container& container, Engine::GameObject& root, Engine::Prefab runEffect,
                         Engine::Prefab teleportEffect, const std::vector<Group>& groups) {
    TView* view = root.GetInChildren<TView>(true);
    if (!view) throw DI::ResolveError("The worker " + root.Path() + " has no " + DI::TypeName<TView>());
    container
        .BindInterfacesAndSelfTo<TView, Workers::WorkerView, Workers::IWorkerView, Workers::IAIViewController,
                                 FX::IPositionProvider, TExtra...>()
        .FromInstance(*view);
    if (runEffect)
      container.Bind<Engine::Prefab>()
          .WithId(Workers::WorkerView::RunEffectId)
          .FromValue(std::move(runEffect))
          .template WhenInjectedInto<TView>();
    if (teleportEffect)
      container.Bind<Engine::Prefab>()
          .WithId(Workers::WorkerView::TeleportEffectId)
          .FromValue(std::move(teleportEffect))
          .template WhenInjectedInto<TView>();
    for (const auto& [id, child] : groups)
      container.Bind<Workers::WorkerView::RendererList>()
          .WithId(id)
          .FromMethod([view, child = child](DI::Resolver&) { return Workers::WorkerBindings::EnabledRenderers(*view, child); })
          .AsSingle()
          .template WhenInjectedInto<TView>();
    return *view;
  }

  // The three posed groups of a worker's view.
  static std::vector<Group> AllPoses() {
    return {{Workers::WorkerView::TopRightRenderersId, "up_right"},
            {Workers::WorkerView::BottomRightRenderersId, "down_right"},
            {Workers::WorkerView::BottomRenderersId, "down"}};
  }
};

// What keeps a kind's template from being composed, as its installer checks it: the facade TFacade
// (authored as `facadeName`) on the root, the view TView (`viewName`) on or below it, and the view's
// children `poses`. Empty when it is sound.
template <typename TFacade, typename TView>
std::string CheckKindTemplate(Engine::GameObject& root, const char* facadeName, const char* viewName,
                              std::initializer_list<const char*> poses) {
  if (!root.Get<TFacade>()) return std::string("has no ") + facadeName + " on its root";
  const TView* view = root.GetInChildren<TView>(true);
  if (!view) return std::string("has no ") + viewName;
  for (const char* pose : poses)
    if (!view->GetGameObject().Find(pose)) return std::string("has no child \"") + pose + "\" under its view";
  return {};
}

}  // namespace Game::Entities::Worker
