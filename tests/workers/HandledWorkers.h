/*
 * Lets tests run the real worker handlers, movement, view and animation in level 0 while the
 * decisions they pass on are only written down. HandledWorld registers the worker component and
 * its installer by name, and Make instantiates a prefab that refers to both. The installer binds
 * the facade on the prefab's root, the facade's own model and the real parts into the worker's
 * scope, from which the facade then resolves its movement, view and animation. Calls to the
 * recording controller, and a few to the facade, become lines in the world's shared journal, which
 * tests read back as text.
 */
#pragma once
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/context/ContextSystem.h"
#include "platform/context/IInjectable.h"
#include "platform/context/InstallerRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/Installer.h"
#include "platform/di/Resolver.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/workers/TaskWorld.h"
#include "tests/workers/WalkerPrefab.h"
#include "workers/worker/Animation/WorkerAnimationController.h"
#include "workers/worker/Animation/WorkerAnimatorEventListener.h"
#include "workers/worker/Handlers/WorkerBonusHandler.h"
#include "workers/worker/Handlers/WorkerGameOverHandler.h"
#include "workers/worker/Handlers/WorkerGameStartHandler.h"
#include "workers/worker/Handlers/WorkerInputHandler.h"
#include "workers/worker/Handlers/WorkerPlayingHandler.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerController.h"
#include "workers/worker/WorkerBindings.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerMovementController.h"
#include "workers/worker/WorkerView.h"

// Level 0 with workers composed of the real movement, view, animators, animation controller, event
// listener and handlers, around a small facade and a controller that writes down what it is asked.
namespace TasksTest {

namespace Workers = Game::Entities::Workers;
namespace Handlers = Game::Entities::Worker::Handlers;

// Writes each call into the journal as "<worker> <call>"; answers what a test sets.
class RecordingController final : public Workers::IWorkerController {
 public:
  // The journal is held by reference and must outlive the controller; the name is copied.
  RecordingController(Journal& notes, const std::string& name) : _notes(notes), _name(name) {}
  bool ReturningHome = false;
  bool Resources = false;

  void SetTotemMultiplier(float) override {}
  void RunTask(TaskPtr) override { Note("RunTask"); }
  // The largest finite float, so a caller that compares it with an ordinary time finds it longer.
  float GetLastTimeCurrentTask() const override { return 3.4028235e38f; }
  void StartExitSequence(Engine::GameObject*) override { Note("StartExitSequence"); }
  // The flag is written as a word, as in "worker CancelTask(true)". That keeps it apart from the
  // facade's own line, "worker CancelTask()".
  void CancelTask(bool withCallback) override { Note(fmt::format("CancelTask({})", withCallback)); }
  void GoToSpawnPoint(Engine::Vec3) override { Note("GoToSpawnPoint"); }
  void GoToWorkInDelayTask(TaskPtr, float) override { Note("GoToWorkInDelayTask"); }
  void GoHomeTask(float delay) override { Note(fmt::format("GoHomeTask({})", delay)); }
  void DragAndDrop(Engine::Vec3 lastPosition) override {
    // Only x and y are written: a drop at (1.5, 2.5, 7) gives "worker DragAndDrop(1.5,2.5)".
    Note(fmt::format("DragAndDrop({},{})", lastPosition.x, lastPosition.y));
  }
  void SetSpeedMultiplier(float multiplier) override { Note(fmt::format("SetSpeedMultiplier({})", multiplier)); }
  void TeleportationToHome(bool force) override { Note(fmt::format("TeleportationToHome({})", force)); }
  void Scary() override { Note("Scary"); }
  bool IsContainsResources() const override { return Resources; }
  bool IsReturningHome() const override { return ReturningHome; }
  void TeleportWhileReturningHome() override { Note("TeleportWhileReturningHome"); }
  float GetTotalMultiplier() const override { return 1; }

 private:
  void Note(const std::string& call) { _notes.push_back(_name + " " + call); }
  Journal& _notes;
  std::string _name;
};

// The worker's facade: its model and recording controller of its own, the real movement, view and
// animation from its scope. The walking sound and CancelTask are written down.
class HandledWorker final : public Engine::Component,
                            public KernelTest::WorkerDefaults<Workers::IWorkerFacade>,
                            public Workers::IAIFacade,
                            public Workers::IWorkerComponents,
                            public Context::IInjectable {
 public:
  // Set before the worker is made (the template has one line, the tests make one worker at a time).
  static inline Journal* NextNotes = nullptr;

  // NextNotes is dereferenced here, so it must be set before the component is made. The recorder
  // is called "worker" whatever name Make gives the object, so the lines of two workers in one
  // journal look alike.
  HandledWorker() : Notes(*NextNotes), Controller(*NextNotes, "worker") {}

  Journal& Notes;
  RecordingController Controller;
  // The installer binds this very instance, so what a test sets here is what the parts in the
  // worker's scope see.
  Workers::WorkerModel Model{EWorkerType::Worker};
  EWorkerType Type = EWorkerType::Worker;
  float SpeedMultiplier = 1;
  bool ColliderAllowed = true;

  // The three pointers are null until this has run, and the getters for movement, view and
  // animation dereference them unchecked, so those may be called only on a worker that has been
  // injected.
  void Construct(DI::Resolver& r) override {
    _movement = &r.Resolve<Workers::WorkerMovementController>();
    _view = &r.Resolve<Workers::WorkerView>();
    _animation = &r.Resolve<Workers::IAIAnimationController>();
  }
  Workers::WorkerAnimationController& Animation() {
    // An unchecked cast, right only as long as the installer binds WorkerAnimationController
    // behind this interface.
    return static_cast<Workers::WorkerAnimationController&>(*_animation);
  }

  // IWorkerFacade
  EWorkerType GetWorkerType() const override { return Type; }
  EWorkerState GetWorkerState() const override { return Model.GetWorkerState(); }
  TaskPtr GetCurrentTask() const override { return Model.GetCurrentTask(); }
  // What the worker's controller does with a task, besides writing it down.
  void RunTask(TaskPtr task) override {
    // The model gets its task and its busy state before the controller is told. The task is moved
    // only in the last step, because the model needs its own copy first.
    Model.SetCurrentTask(task);
    Model.SetWorkerState(EWorkerState::Busy);
    Controller.RunTask(std::move(task));
  }
  // Only the journal changes: the model keeps its task and its state, so a test that needs the
  // worker idle afterwards must set that itself.
  void CancelTask() override { Notes.push_back("worker CancelTask()"); }
  void StartExitSequence(Engine::GameObject*) override {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  void SetMovementTotemMultiplier(float) override {}
  void SetWorkTotemMultiplier(float) override {}
  // Kept as a value and not written down, unlike the controller's method of the same name, which
  // leaves a line in the journal.
  void SetSpeedMultiplier(float multiplier) override { SpeedMultiplier = multiplier; }
  // IAIFacade
  Workers::IAIMovementController& GetMovementController() override { return *_movement; }
  Workers::IAIViewController& GetViewController() override { return *_view; }
  Workers::IAIAnimationController& GetAnimationController() override { return *_animation; }
  // IWorkerComponents
  Workers::IWorkerFacade& GetWorkerFacade() override { return *this; }
  Workers::IWorkerController& GetWorkerController() override { return Controller; }
  Workers::WorkerMovementController& GetWorkerMovementController() override { return *_movement; }
  Workers::IWorkerView& GetWorkerView() override { return *_view; }
  Workers::WorkerModel& GetWorkerModel() override { return Model; }
  // Null for a worker made without a collider, which is why SetColliderEnabled checks it.
  Physics2D::Collider2D* GetCollider() override { return GetGameObject().Get<Physics2D::Collider2D>(); }
  // Stores the permission only. The collider itself changes at the next SetColliderEnabled.
  void SetColliderAllowed(bool allowed) override { ColliderAllowed = allowed; }
  void SetColliderEnabled(bool enabled) override {
    // Permission wins over the request: with ColliderAllowed false, a call with true still
    // switches the collider off.
    if (auto* collider = GetCollider()) collider->SetEnabled(enabled && ColliderAllowed);
  }
  void PlayMoveAudio() override { Notes.push_back("worker PlayMoveAudio"); }
  void StopMoveAudio() override { Notes.push_back("worker StopMoveAudio"); }

 private:
  Workers::WorkerMovementController* _movement = nullptr;
  Workers::WorkerView* _view = nullptr;
  Workers::IAIAnimationController* _animation = nullptr;
};

// The worker's scope as its installer builds it, with an animator playing the worker's controller on
// each of the three poses.
class HandledWorkerInstaller final : public DI::Installer {
 public:
  // Both arguments are kept by reference, so they have to live for as long as the installer is
  // used.
  HandledWorkerInstaller(Context::InstallContext& context, Animation::AnimationLibrary& animations)
      : _context(context), _animations(animations) {}
  void InstallBindings(DI::Container& c) override {
    Engine::GameObject& root = *_context.Owner;
    // The component must already be on the root when the scope is built, since the pointer is
    // dereferenced without a check.
    auto& worker = *root.Get<HandledWorker>();
    c.BindInterfacesAndSelfTo<HandledWorker, Workers::IAIFacade>().FromInstance(worker);
    c.Bind<Workers::WorkerModel>().FromInstance(worker.Model);
    Workers::WorkerBindings::BindTaskFactories(c, _context.Engine.Time());
    Workers::WorkerBindings::BindWorkerView(c, root, {}, {});
    Workers::WorkerAnimatorEventListener::Bind(c, _context.Contexts, root);
    // The names must match the children of "View" in the prefab, as a pose that is not found would
    // be dereferenced as null.
    for (const char* pose : {"up_right", "down_right", "down"}) {
      auto& animator = _context.Contexts.NewComponentOn<Animation::Animator>(
          *root.Find("View")->Find(pose), _context.Engine.Time(), _context.Engine.Log());
      animator.SetController(_animations.LoadController("Worker"));
    }
    // Comes after the loop because it is given only the root: the animators must already sit on
    // the poses to be bound.
    Workers::WorkerAnimationController::BindAnimators(c, root);
    Workers::WorkerAnimationController::Bind(c);
    Workers::WorkerBindings::BindAIController(c);
    Workers::WorkerBindings::BindWorkerMovementController(c, root, 1.5f, 0.2f, _context.Engine.Time());
    Handlers::WorkerGameStartHandler::Bind(c);
    Handlers::WorkerGameOverHandler::Bind(c);
    Handlers::WorkerBonusHandler::Bind(c);
    Handlers::WorkerPlayingHandler::Bind(c);
    Handlers::WorkerInputHandler::Bind(c);
  }

 private:
  Context::InstallContext& _context;
  Animation::AnimationLibrary& _animations;
};

// Level 0 (in its briefing or in play) where workers of the handled kind can be made.
class HandledWorld : public TaskWorld {
 public:
  explicit HandledWorld(Stage stage = Stage::Gameplay) : TaskWorld(stage) {
    // If the base could not bring up the level, nothing is registered and `animations` stays null,
    // so Make must not be called.
    if (testing::Test::HasFatalFailure()) return;
    auto& game = *world.Game;
    animations = std::make_unique<Animation::AnimationLibrary>(game.engine->PackagedData());
    // The prefab names the component and the installer by these strings, so both must be
    // registered before the first Make, with the spelling used there.
    game.engine->Registry().Register<HandledWorker>("HandledWorker");
    game.installers.Register<HandledWorkerInstaller>("HandledWorkerInstaller", *animations);
  }

  // A worker standing on the waypoint, not registered (its game-start handler registers it); with
  // `collider`, it has a circle collider on its root, the pointer's pick area.
  HandledWorker& Make(const std::string& name, const std::string& wayPoint, bool collider = false) {
    auto& game = *world.Game;
    auto prefab =
        WorkerTest::WalkerPrefab("Worker", "HandledWorkerInstaller", "HandledWorker", "tests/workers/handled_worker");
    // Added to the prefab's root before it is instantiated, because GetCollider looks on the
    // worker's own object.
    if (collider) prefab.Root.Components.push_back({"CircleCollider2D"});
    // Has to come before Instantiate, which runs the constructor that reads it. It is set on each
    // call, so a worker writes to the journal of the world that made it and not to that of an
    // earlier test.
    HandledWorker::NextNotes = &Notes;
    auto& object = game.engine->Builder().Instantiate(prefab, game.engine->GetWorld().FindByName("Level"),
                                                      Point(wayPoint).GetGameObject().Position());
    // The name is given after the worker is made, so code that runs during its construction does
    // not see it yet.
    object.SetName(name);
    return *object.Get<HandledWorker>();
  }

  static std::vector<Animation::Animator*> Animators(HandledWorker& worker) {
    return worker.GetGameObject().GetAllInChildren<Animation::Animator>(true);
  }

  // Only the lines that start with `prefix`.
  Journal TakeOf(const std::string& prefix) {
    Journal out;
    // The search is tied to position 0, so the prefix "worker GoHome" keeps "worker
    // GoHomeTask(0.5)" but not a line with those words further in. An empty prefix keeps every
    // line, and the order stays as written.
    for (auto& line : Take())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  std::unique_ptr<Animation::AnimationLibrary> animations;
};

}  // namespace TasksTest
