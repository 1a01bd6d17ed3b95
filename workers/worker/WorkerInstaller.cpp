/*
 * Fills the scope of one worker from its template and the settings authored with it.
 * InstallBindings first checks the template's objects, then runs all binding steps on a throwaway
 * child scope and asks there for the required parts, and only then runs the same steps on the real
 * scope. A template that fails either check is logged and destroyed, and its scope gets just
 * enough for the view to be injected. The steps share the settings and the context, and rely on
 * the owner, facade and view that the checks have established.
 */
#include "workers/worker/WorkerInstaller.h"

#include <memory>
#include <vector>

#include "frame/Audio/AudioManager.h"
#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/Path/IPathGraph.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "platform/animation/AnimationEventListener.h"
#include "platform/animation/Animator.h"
#include "platform/context/NewComponentBinding.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldReader.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Resolver.h"
#include "platform/di/SignalBus.h"
#include "platform/di/TypeName.h"
#include "platform/physics2d/Collider2D.h"
#include "workers/worker/IWorkerController.h"
#include "workers/worker/IWorkerView.h"
#include "workers/worker/Animation/WorkerAnimationController.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/Handlers/WorkerBonusHandler.h"
#include "workers/worker/Handlers/WorkerGameOverHandler.h"
#include "workers/worker/Handlers/WorkerGameStartHandler.h"
#include "workers/worker/Handlers/WorkerInputHandler.h"
#include "workers/worker/Handlers/WorkerPlayingHandler.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerController.h"
#include "workers/worker/WorkerFacade.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"
#include "workers/worker/WorkerView.h"

namespace Game::Entities::Workers {

namespace {

using AudioSettingsRecord = ::Game::Entities::Settings::WorkerAudioSettings;

// Whether `facade`, built in `scope`, would be given a T (a kind's facade is its own consumer).
template <typename T>
bool Gives(DI::Container& scope, const WorkerFacade& facade) {
  // On a reference to a polymorphic object typeid yields the class really on the template, so
  // bindings limited to one consumer are judged for that class and not for the base.
  return DI::Resolver(scope, &typeid(facade)).HasBinding<T>();
}

}  // namespace

// Each default is handed in as the fallback, so a template has to name only what differs from it.
WorkerInstaller::Settings WorkerInstaller::ReadSettings(const Engine::FieldReader& fields) {
  Settings settings;
  settings.WorkerType = fields.Enum("WorkerType", settings.WorkerType, WorkerBindings::WorkerTypeNames());
  settings.Speed = fields.Float("Speed", settings.Speed);
  settings.Epsilon = fields.Float("Epsilon", settings.Epsilon);
  settings.GoHomeTimeout = fields.Float("GoHomeTimeout", settings.GoHomeTimeout);
  // Effects and sounds are read only when the template has the field; otherwise the setting keeps
  // its default.
  if (fields.Has("RunEffect")) settings.RunEffect = fields.PrefabRef("RunEffect");
  if (fields.Has("TeleportationEffect")) settings.TeleportationEffect = fields.PrefabRef("TeleportationEffect");
  if (fields.Has("WorkerAudioSettings"))
    AudioSettingsRecord::Fields().Read(settings.WorkerAudioSettings, fields.Nested("WorkerAudioSettings"));
  return settings;
}

// Needs an owner. InstallBindings returns before its first use when there is none.
Engine::GameObject& WorkerInstaller::Root() const { return *_context.Owner; }

void WorkerInstaller::InstallBindings(DI::Container& container) {
  Engine::GameObject* owner = _context.Owner;
  if (!owner) return;
  // Has to come before any Compose: BindFacade and BindWorkerView dereference the facade and the
  // view that this check looks for.
  std::string refusal = CheckTemplate();
  if (refusal.empty()) {
    // The steps run once on a scope of their own first, so that a worker that cannot be composed
    // leaves nothing half-bound in its real scope.
    std::unique_ptr<DI::Container> probe = container.CreateChild();
    // The probe is a child of the real scope, so the parts that come from the level can be found
    // through it as well. It goes at the end of this block, with everything bound in it; only the
    // refusal text is kept.
    Compose(*probe);
    refusal = CheckRequired(*probe);
  }
  if (!refusal.empty()) {
    // A refusal is worded to follow the template's name, for example: "the worker template Miner
    // has no WorkerView; it is not built".
    owner->GetWorld().Log().Error("WorkerInstaller: the worker template " + owner->Name() + " " + refusal +
                                  "; it is not built");
    // The object lives on until the end of the frame, so its components may still be injected.
    // WorkerFacade::Construct sees the destroy request and takes nothing.
    owner->GetWorld().Destroy(*owner);
    // Until it goes at the end of the frame, its view is injected with nothing to draw.
    for (const char* id : {WorkerView::TopRightRenderersId, WorkerView::BottomRightRenderersId,
                           WorkerView::BottomRenderersId})
      container.Bind<WorkerView::RendererList>().WithId(id).FromValue(WorkerView::RendererList{});
    return;
  }
  Compose(container);
}

// Runs twice for a worker that is built, first on the probe and then on the real scope. A step
// must therefore put its results only into the container it is given and must bear being repeated.
void WorkerInstaller::Compose(DI::Container& container) {
  Engine::GameObject& root = Root();
  // 1.
  SetupTaskFactories(container);
  // 2.
  BindFacade(container);
  // 3.
  BindWorkerView(container);
  // 4. The worker's own object, its pick area and its animators.
  container.Bind<Engine::GameObject>().FromInstance(root);
  // Optional: without a collider on the root nothing is bound, the facade's pointer stays null and
  // GetBounds falls back to a unit box.
  if (auto* collider = root.Get<Physics2D::Collider2D>())
    container.Bind<Physics2D::Collider2D>().FromInstance(*collider);
  WorkerAnimationController::BindAnimators(container, root);
  // 5.
  BindWorkerController(container);
  // 6.
  const Enums::EWorkerType workerType = GetWorkerType();
  // The type is captured by value, so the model keeps the type it was made with even when
  // BuildingRegister later changes the facade's. One model serves the whole scope.
  container.Bind<WorkerModel>().FromMethod([workerType](DI::Resolver&) { return std::make_unique<WorkerModel>(workerType); }).AsSingle();
  // 7.
  WorkerBindings::BindAIController(container);
  // 8.
  WorkerBindings::BindWorkerMovementController(container, root, _settings.Speed, _settings.Epsilon,
                                               _context.Engine.Time());
  // 9.
  DeclareSignals(container);
  // 10.
  BindHandlers(container);
  BindInputHandler(container);
}

// Returns the first fault found, or an empty text when the template has all that Compose needs
// from it.
std::string WorkerInstaller::CheckTemplate() const {
  Engine::GameObject& root = Root();
  if (!root.Get<WorkerFacade>()) return "has no WorkerFacade on its root";
  // The same search as in BindWorkerView, so the view checked here is the one used there.
  const WorkerView* view = root.GetInChildren<WorkerView>(true);
  if (!view) return "has no WorkerView";
  // Each pose is looked up under the view's object, not under the root; a missing one is named in
  // the refusal.
  for (const char* pose : {"up_right", "down_right", "down"})
    if (!view->GetGameObject().Find(pose)) return std::string("has no child \"") + pose + "\" under its view";
  return {};
}

// Every need is asked for on behalf of the facade, even those that the walking and the queue use.
// The answers are collected first, then the first missing part in list order is reported, so a
// template lacking two parts names the second only after the first is supplied.
std::string WorkerInstaller::CheckRequired(DI::Container& scope) const {
  struct Need {
    bool Given;
    std::string Name;
  };
  // Dereferenced without a check because CheckTemplate has already found the facade.
  const WorkerFacade& facade = *Root().Get<WorkerFacade>();
  // The playing handler is not among them: a kind without one is never blocked.
  const Need needs[] = {
      {Gives<Managers::AudioManager::AudioManager>(scope, facade), DI::TypeName<Managers::AudioManager::AudioManager>()},
      {Gives<AudioSettingsRecord>(scope, facade), DI::TypeName<AudioSettingsRecord>()},
      {Gives<WorkerModel>(scope, facade), DI::TypeName<WorkerModel>()},
      {Gives<IWorkerView>(scope, facade), DI::TypeName<IWorkerView>()},
      {Gives<IWorkerController>(scope, facade), DI::TypeName<IWorkerController>()},
      {Gives<WorkerMovementController>(scope, facade), DI::TypeName<WorkerMovementController>()},
      {Gives<IAIAnimationController>(scope, facade), DI::TypeName<IAIAnimationController>()},
      // What the walking and the queue take from the level.
      {Gives<Managers::PathService::IPathGraph>(scope, facade), DI::TypeName<Managers::PathService::IPathGraph>()},
      {Gives<Managers::GameManager::IGameManager>(scope, facade), DI::TypeName<Managers::GameManager::IGameManager>()},
      {Gives<Managers::GameManager::GamePauseManager>(scope, facade),
       DI::TypeName<Managers::GameManager::GamePauseManager>()},
      {Gives<DI::SignalBus>(scope, facade), DI::TypeName<DI::SignalBus>()},
  };
  for (const Need& need : needs)
    if (!need.Given) return "cannot be composed: nothing gives it a " + need.Name;
  return {};
}

void WorkerInstaller::SetupTaskFactories(DI::Container& container) {
  WorkerBindings::BindWorkerTaskFactories(container, _context.Engine);
}

void WorkerInstaller::BindFacade(DI::Container& container) {
  // The facade already sits on the root as a component, so the scope hands out that one object
  // under each of these types and does not build another.
  container
      .BindInterfacesAndSelfTo<WorkerFacade, IWorker, IWorkerFacade, IAIFacade, IWorkerComponents, UI::IHintProvider,
                               Interactable::Interfaces::IBounds, DI::IDisposable>()
      .FromInstance(*Root().Get<WorkerFacade>());
  // Limited to the facade as consumer, which is why Gives has to say who is asking.
  container.Bind<AudioSettingsRecord>()
      .FromValue(_settings.WorkerAudioSettings)
      .WhenInjectedInto<WorkerFacade>();
}

// Also runs on the probe. As the listener is added only when it is first asked for, binding it
// there puts no extra component on the view's object.
void WorkerInstaller::BindWorkerView(DI::Container& container) {
  Engine::GameObject& root = Root();
  WorkerBindings::BindWorkerView(container, root, _settings.RunEffect, _settings.TeleportationEffect);
  WorkerAnimationController::Bind(container);
  // A listener of its own on the view's object, added when the animation first asks for it.
  Context::BindNewComponentOn<WorkerAnimatorEventListener, Animation::AnimationEventListener>(
      _context.Contexts, container, root.GetInChildren<WorkerView>(true)->GetGameObject())
      .AsSingle();
}

void WorkerInstaller::BindWorkerController(DI::Container& container) {
  WorkerController::Bind(container, _settings.GoHomeTimeout, _context.Engine.Log());
}

void WorkerInstaller::BindHandlers(DI::Container& container) {
  Worker::Handlers::WorkerGameStartHandler::Bind(container);
  Worker::Handlers::WorkerGameOverHandler::Bind(container);
  Worker::Handlers::WorkerBonusHandler::Bind(container);
  // This is the handler the facade asks in IsWorkerBlocked; the others are not looked up by the
  // facade.
  Worker::Handlers::WorkerPlayingHandler::Bind(container);
}

// Adds nothing to the scope: the signal bus that the worker uses comes from the level.
void WorkerInstaller::DeclareSignals(DI::Container&) {}

void WorkerInstaller::BindInputHandler(DI::Container& container) {
  Worker::Handlers::WorkerInputHandler::Bind(container);
}

}  // namespace Game::Entities::Workers
