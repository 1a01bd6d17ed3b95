/*
 * Builds a test world in which workers run their real controller, model, view and walk, while
 * recording doubles take the place of the animation and the house. The world registers the worker
 * component and its installer by name, then instantiates workers from a prefab that refers to
 * those names; the installer fills the scope and the facade resolves its parts from it. Task,
 * movement and enter or exit calls then pass through the facade to those parts. The house, the
 * worker signals and the walking sound write to one shared journal, so a test can check their
 * order relative to each other.
 */
#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "kernel/Interactable/IPathController.h"
#include "kernel/Interfaces/IResourceProvider.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "rules/BuildingManager/Interfaces/IUpgradeProvider.h"
#include "tests/workers/WalkingWorkers.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerHome.h"
#include "workers/worker/WorkerController.h"
#include "workers/worker/WorkerModel.h"
#include "workers/worker/WorkerView.h"

// Level 0 in play with workers run by their real controller: each worker's scope holds its AI queue,
// the real steps, its walk over the authored graph, its view and model and a WorkerController; a
// small facade stands in for the worker's own, with an animation that remembers what it was asked.
namespace TasksTest {

using Game::Entities::Workers::EAIAnimationState;
using Game::Entities::Workers::IWorker;
using Game::Entities::Workers::WorkerController;
using Game::Managers::BuildingManager::Interfaces::IWorkerProviderBuilding;

// The worker's animation: what it was last asked, and the states in order.
class RecordingAnimation final : public Game::Entities::Workers::IAIAnimationController {
 public:
  // Holds the latest request, which GetState also hands back to the code under test.
  EAIAnimationState State = EAIAnimationState::Staying;
  // Grows on every SetState call, even when the state repeats: asking for Staying twice leaves two
  // entries.
  std::vector<EAIAnimationState> States;
  // Starts at -1, so a request for animation 0 can be told from no request at all.
  float InteractAnimation = -1;
  float MoveType = 0;
  float SpeedMultiplier = 1;
  bool IgnorePause = false;
  void SetInteractAnimation(float interactAnimation) override { InteractAnimation = interactAnimation; }
  // Directions are dropped, so a test cannot check facing through this double.
  void SetDirection(Engine::Vec2) override {}
  void SetState(EAIAnimationState animationState) override {
    State = animationState;
    States.push_back(animationState);
  }
  void SetSpeedMultiplier(float multiplier) override { SpeedMultiplier = multiplier; }
  void SetMoveType(float moveType) override { MoveType = moveType; }
  void SetIgnorePause(bool flag) override { IgnorePause = flag; }
  EAIAnimationState GetState() const override { return State; }
};

// The worker's house: keeps who is inside, hands a worker its stand point and lets it in as the
// real house does (the worker hides itself).
class RecordingHome final : public Engine::Component,
                            public IWorkerProviderBuilding,
                            public KernelTest::TaskTargetDefaults<> {
 public:
  // The journal is kept by reference and must outlive the house.
  explicit RecordingHome(Journal& notes) : _notes(notes) {}
  EWorkerType Provided = EWorkerType::Worker;
  // Where a worker stands in front of the house; the house itself when unset.
  std::optional<Engine::Vec3> Stand;
  // Non-owning pointers in order of entry, each worker at most once. An entry goes away only
  // through WorkerExit, so a worker destroyed while inside would leave a dangling pointer here.
  std::vector<IWorker*> Inside;

  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {StandPoint()}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return StandPoint(); }
  Engine::Vec3 GetWorkerPosition(const IWorker&) const override { return StandPoint(); }
  bool IsProvideWorkers() const override { return true; }
  EWorkerType GetProvidedWorkerType() const override { return Provided; }
  // Entering has to start here rather than at the worker: this call lists the worker and then has
  // it change its own state. A second entry adds another note but no second element in Inside.
  void WorkerEnter(IWorker& worker) override {
    _notes.push_back("enter " + worker.GetSceneObject().Name());
    if (std::find(Inside.begin(), Inside.end(), &worker) == Inside.end()) Inside.push_back(&worker);
    worker.WorkerEnter();
  }
  // Does not call back into the worker, because the worker's own WorkerExit is what calls this;
  // calling back would recurse without end. For a worker that is not inside, the erase removes
  // nothing and the note is still written.
  void WorkerExit(IWorker& worker) override {
    _notes.push_back("exit " + worker.GetSceneObject().Name());
    Inside.erase(std::remove(Inside.begin(), Inside.end(), &worker), Inside.end());
  }
  void RegisteredWorker(IWorker&) override {}
  void UnregisteredWorker(IWorker&) override {}
  // Registrations are not tracked, so this stays 0; the count that follows the workers is
  // WorkerInBuildingCount.
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return static_cast<int>(Inside.size()); }
  EWorkerType GetWorkerType() const override { return Provided; }
  std::vector<ResourceStack> GetRequireResourceStack() override { return {}; }

 private:
  // Read afresh on each call, so a changed Stand or a moved house takes effect at the next
  // question.
  Engine::Vec3 StandPoint() const { return Stand ? *Stand : GetGameObject().Position(); }
  Journal& _notes;
};

// An object that yields resources and says how it is worked.
class YieldTarget : public TestTarget, public Game::Interfaces::IResourceProvider {
 public:
  // The one source behind all the resource queries below: setting its ResourceStacks changes the
  // normal, deadlock and additional answers together.
  Game::Interfaces::DropResources Drop;
  std::vector<ResourceStack> GetProvidedResources() override { return Drop.ResourceStacks; }
  std::vector<ResourceStack> GetProvidedResourcesForDeadlockManager() override { return Drop.ResourceStacks; }
  std::vector<ResourceStack> GetProvidedResourcesWithAdditional() override { return Drop.ResourceStacks; }
  Game::Interfaces::DropResources GetDropResources() override { return Drop; }
  void OnInteractionStarted() override { Note("started"); }
  // The multiplier is part of the text, so a target named Rock finished with 2 writes "finished(2)
  // Rock".
  void OnInteractionFinished(int multiplier) override { Note(fmt::format("finished({})", multiplier)); }
  void OnInteractionCancelled() override { Note("cancelled"); }

 protected:
  // Without a journal the target still works and simply records nothing.
  void Note(const std::string& what) {
    if (Notes) Notes->push_back(what + " " + GetGameObject().Name());
  }
};

// A worker house as a task's target (a repair, an upgrade): not the worker's home.
class HouseTarget final : public YieldTarget,
                          public IWorkerProviderBuilding,
                          public Game::Entities::Interactable::Interfaces::IUpgradeProvider,
                          public Game::Entities::Interactable::Interfaces::IPathController {
 public:
  EWorkerType Provided = EWorkerType::Worker;
  // What it answers as its waypoints (none unless a test sets them).
  std::vector<Game::Managers::PathService::WayPoint*> WayPoints;
  void AttachToPath() override {}
  void DetachFromPath() override {}
  bool CheckWayPoint(const Game::Managers::PathService::WayPoint*) const override { return false; }
  // Returned as a copy of non-owning pointers, so the waypoints must live as long as the target is
  // asked about them.
  std::vector<Game::Managers::PathService::WayPoint*> GetWayPoints() const override { return WayPoints; }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  std::string GetGoalTag() const override { return {}; }
  // The list of places is empty, while the single-position queries below answer the house's own
  // position.
  std::vector<Engine::Vec3> GetWorkerPositions() const override { return {}; }
  Engine::Vec3 GetWorkerPosition(int) const override { return GetGameObject().Position(); }
  Engine::Vec3 GetWorkerPosition(const IWorker&) const override { return GetGameObject().Position(); }
  bool IsProvideWorkers() const override { return true; }
  EWorkerType GetProvidedWorkerType() const override { return Provided; }
  // Does nothing to the worker: entering this house neither hides it nor changes its state, unlike
  // entering RecordingHome.
  void WorkerEnter(IWorker&) override {}
  void WorkerExit(IWorker&) override {}
  void RegisteredWorker(IWorker&) override {}
  void UnregisteredWorker(IWorker&) override {}
  int WorkerCount() const override { return 0; }
  int WorkerInBuildingCount() const override { return 0; }
  void SetMaxState(int) override {}
  void SetStartState(int) override {}
};

// Stands in for the worker's facade: the worker's slots over its real controller, model, walk and
// view, the walking sound as notes, and the house that registered it.
class ControlledWorker final : public Engine::Component,
                               public KernelTest::WorkerDefaults<Game::Entities::Workers::IWorkerFacade>,
                               public Game::Entities::Workers::IAIFacade,
                               public Game::Entities::Workers::IWorkerComponents,
                               public Game::Entities::Workers::IWorkerHome,
                               public Context::IInjectable {
 public:
  EWorkerType Type = EWorkerType::Worker;
  // Null until ControllerWorld::Worker sets it, so sounds asked for while the object is being
  // instantiated are not noted.
  Journal* Notes = nullptr;

  // Must run before any other call on the facade that reaches a part, because the accessors and
  // forwarders dereference these pointers without a check. The house is not resolved here; it
  // arrives through BuildingRegister.
  void Construct(DI::Resolver& r) override {
    _controller = &r.Resolve<WorkerController>();
    _queue = &r.Resolve<Game::AI::AIController>();
    _movement = &r.Resolve<Game::Entities::Workers::WorkerMovementController>();
    _view = &r.Resolve<Game::Entities::Workers::WorkerView>();
    _animation = &r.Resolve<RecordingAnimation>();
    _model = &r.Resolve<Game::Entities::Workers::WorkerModel>();
  }

  WorkerController& Controller() { return *_controller; }
  Game::AI::AIController& Queue() { return *_queue; }
  RecordingAnimation& Animation() { return *_animation; }
  Game::Entities::Workers::WorkerView& View() { return *_view; }
  // Looked up on every call, because the world adds the collider after the prefab has been
  // instantiated. Null when the object has none, which callers must check.
  Physics2D::Collider2D* Collider() { return GetGameObject().Get<Physics2D::CircleCollider2D>(); }
  Engine::Vec3 Position() const { return GetGameObject().Position(); }

  // IWorker
  EWorkerType GetWorkerType() const override { return Type; }
  // The state lives in the model, shared with the controller, so a change made on either side is
  // seen here at once.
  EWorkerState GetWorkerState() const override { return _model->GetWorkerState(); }
  // Changes the facade's type alone; the model keeps the type it was built with.
  void SetWorkerType(EWorkerType workerType) override { Type = workerType; }
  void RunTask(TaskPtr task) override { _controller->RunTask(std::move(task)); }
  void StartExitSequence(Engine::GameObject* exitTarget) override { _controller->StartExitSequence(exitTarget); }
  void GoToSpawnPoint(Engine::Vec3 point) override { _controller->GoToSpawnPoint(point); }
  void CancelTask() override {
    // The current task is dropped before the way home is requested. In the opposite order the
    // cancel would come after the go-home request and could take it down too.
    _controller->CancelTask(true);
    _controller->GoHomeTask(1);
  }
  TaskPtr GetCurrentTask() const override { return _model->GetCurrentTask(); }
  float GetLastTimeCurrentTask() const override { return _controller->GetLastTimeCurrentTask(); }
  float GetSpeed() const override { return _movement->GetSpeed(); }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  bool IsWorkerInBuilding() const override { return GetWorkerState() == EWorkerState::InBuilding; }
  // Records the house and leaves the worker Waiting, without calling the building. The caller then
  // has to move it on to InBuilding or Free, as ControllerWorld::Worker does.
  void BuildingRegister(IWorkerProviderBuilding& building) override {
    _home = &building;
    _model->SetWorkerState(EWorkerState::Waiting);
  }
  // Called by the house after it has listed the worker. The disabled collider keeps a hidden
  // worker from being found by physics queries.
  void WorkerEnter() override {
    _model->SetWorkerState(EWorkerState::InBuilding);
    _view->SetVisibility(false);
    if (auto* collider = Collider()) collider->SetEnabled(false);
  }
  // The house hears of the exit first, while the model still says InBuilding, and only then does
  // the worker become Free and visible. A worker without a house skips the report and is freed all
  // the same.
  void WorkerExit() override {
    if (_home) _home->WorkerExit(*this);
    _model->SetWorkerState(EWorkerState::Free);
    _view->SetVisibility(true);
    if (auto* collider = Collider()) collider->SetEnabled(true);
  }
  void Scary() override { _controller->Scary(); }
  float GetInteractMultiplier() const override { return _controller->GetTotalMultiplier(); }
  // IWorkerFacade
  void SetMovementTotemMultiplier(float multiplier) override { _movement->SetTotemMultiplier(multiplier); }
  void SetWorkTotemMultiplier(float multiplier) override { _controller->SetTotemMultiplier(multiplier); }
  // This factor goes to both walking and working, whereas the two totem factors above each reach
  // only one of them.
  void SetSpeedMultiplier(float multiplier) override {
    _movement->SetSpeedMultiplier(multiplier);
    _controller->SetSpeedMultiplier(multiplier);
  }
  // IAIFacade
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return *_movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return *_view; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return *_animation; }
  // IWorkerComponents
  Game::Entities::Workers::IWorkerFacade& GetWorkerFacade() override { return *this; }
  Game::Entities::Workers::IWorkerController& GetWorkerController() override { return *_controller; }
  Game::Entities::Workers::WorkerMovementController& GetWorkerMovementController() override { return *_movement; }
  Game::Entities::Workers::IWorkerView& GetWorkerView() override { return *_view; }
  Game::Entities::Workers::WorkerModel& GetWorkerModel() override { return *_model; }
  Physics2D::Collider2D* GetCollider() override { return Collider(); }
  // Only stores the permission; the collider is not touched until the next SetColliderEnabled.
  void SetColliderAllowed(bool allowed) override { _colliderAllowed = allowed; }
  // Both the request and the permission must be true: after SetColliderAllowed(false), a call with
  // true still leaves the collider disabled.
  void SetColliderEnabled(bool enabled) override {
    if (auto* collider = Collider()) collider->SetEnabled(enabled && _colliderAllowed);
  }
  // A worker named Ann writes "sound on Ann", and no audio is played.
  void PlayMoveAudio() override { Note("sound on"); }
  void StopMoveAudio() override { Note("sound off"); }
  // IWorkerHome
  IWorkerProviderBuilding* GetWorkerProviderBuilding() const override { return _home; }

 private:
  void Note(const std::string& what) {
    if (Notes) Notes->push_back(what + " " + GetGameObject().Name());
  }
  WorkerController* _controller = nullptr;
  Game::AI::AIController* _queue = nullptr;
  Game::Entities::Workers::WorkerMovementController* _movement = nullptr;
  Game::Entities::Workers::WorkerView* _view = nullptr;
  RecordingAnimation* _animation = nullptr;
  Game::Entities::Workers::WorkerModel* _model = nullptr;
  // Non-owning, and null until BuildingRegister.
  IWorkerProviderBuilding* _home = nullptr;
  bool _colliderAllowed = true;
};

// The controlled worker's scope, composed as a worker template's: its steps, view, queue, walk,
// model and controller.
class ControlledWorkerInstaller final : public DI::Installer {
 public:
  static constexpr float Speed = 1.5f;
  static constexpr float GoHomeTimeout = 2;
  // The context is held by reference, so it has to stay alive until InstallBindings has run.
  explicit ControlledWorkerInstaller(Context::InstallContext& context) : _context(context) {}
  // The prefab root must already carry a ControlledWorker, since it is dereferenced here. That
  // component belongs to its game object and is bound as an existing instance; the parts it later
  // resolves are supplied by this scope.
  void InstallBindings(DI::Container& c) override {
    Engine::GameObject& root = *_context.Owner;
    auto& time = _context.Engine.Time();
    c.BindInterfacesAndSelfTo<ControlledWorker, Game::Entities::Workers::IWorkerFacade, IWorker,
                              Game::Entities::Workers::IAIFacade>()
        .FromInstance(*root.Get<ControlledWorker>());
    // A single instance under both its own type and the interface, so what the AI steps ask
    // through the interface is what the test reads from Animation().
    c.BindInterfacesAndSelfTo<RecordingAnimation, Game::Entities::Workers::IAIAnimationController>().AsSingle();
    Game::Entities::Workers::WorkerBindings::BindTaskFactories(c, time);
    Game::Entities::Workers::WorkerBindings::BindWorkerView(c, root, {}, {});
    Game::Entities::Workers::WorkerBindings::BindAIController(c);
    Game::Entities::Workers::WorkerBindings::BindWorkerMovementController(c, root, Speed, 0.2f, time);
    // The model is always made as a plain Worker. A type given to ControllerWorld::Worker is set
    // on the facade afterwards and does not reach the model.
    c.Bind<Game::Entities::Workers::WorkerModel>()
        .FromMethod([](DI::Resolver&) { return std::make_unique<Game::Entities::Workers::WorkerModel>(EWorkerType::Worker); })
        .AsSingle();
    // The controller builds its tasks from steps, and these bindings add the working, waiting and
    // carrying ones to those from BindTaskFactories.
    Game::AI::AIInteractTask::BindFactory(c, time);
    Game::AI::AISecondaryInteractTask::BindFactory(c, time);
    Game::AI::AIWaitForOtherWorkers::BindFactory(c);
    Game::AI::AIDragTask::BindFactory(c);
    Game::AI::AIDropTask::BindFactory(c, _context.Engine);
    WorkerController::Bind(c, GoHomeTimeout, _context.Engine.Log());
  }

 private:
  Context::InstallContext& _context;
};

// Level 0 in play with controlled workers and their house on WayPoint_House.
class ControllerWorld : public WalkingWorld {
 public:
  // Thirty such frames make one second of game time.
  static constexpr float FrameSeconds = 1.0f / 30;

  ControllerWorld() {
    // The base constructor may have failed a fatal assertion, which does not stop this one from
    // running. Going on would touch a world that is not set up, so it returns with house_ still
    // null.
    if (testing::Test::HasFatalFailure()) return;
    auto& game = *world.Game;
    // These two names must match the strings passed to WalkerPrefab in Worker(), and must be
    // registered before the first worker is instantiated.
    game.engine->Registry().Register<ControlledWorker>("ControlledWorker");
    game.installers.Register<ControlledWorkerInstaller>("ControlledWorkerInstaller");
    auto* house = game.engine->GetWorld().FindByName("House");
    // Throws because gtest's ASSERT macros return from the function and cannot be used in a
    // constructor.
    if (!house) throw std::logic_error("level 0 has no house");
    house_ = &house->Add<RecordingHome>(Notes);
    Buildings().RegisterBuilding(*house_);
    // The handlers capture this, so the world must stay at its address while the subscriptions
    // live. They write to the same journal as the house, which puts "busy" and "enter" lines in
    // one sequence.
    _signals.push_back(Bus().Subscribe<Game::Managers::WorkerManager::Signals::WorkerBusySignal>(
        [this](const auto& s) { Notes.push_back("busy " + s.Worker->GetSceneObject().Name()); }));
    _signals.push_back(Bus().Subscribe<Game::Managers::WorkerManager::Signals::WorkerFreeSignal>(
        [this](const auto& s) { Notes.push_back("free " + s.Worker->GetSceneObject().Name()); }));
  }

  // Valid only when the constructor ran to its end; after a failed setup the pointer is null.
  RecordingHome& House() { return *house_; }

  // A registered worker of the house, inside it (or standing free on `wayPoint` when given one).
  ControlledWorker& Worker(const std::string& name, const std::string& wayPoint = "",
                           EWorkerType type = EWorkerType::Worker) {
    auto& game = *world.Game;
    const auto prefab =
        WorkerTest::WalkerPrefab("Walker", "ControlledWorkerInstaller", "ControlledWorker", "tests/workers/controlled");
    // With no waypoint the worker is created at the point called House and then enters; with
    // "Road_1" it is created at that point and stays outside.
    const std::string at = wayPoint.empty() ? "House" : wayPoint;
    auto& object = game.engine->Builder().Instantiate(prefab, game.engine->GetWorld().FindByName("Level"),
                                                      Point(at).GetGameObject().Position());
    object.SetName(name);
    // Added before the worker enters the house, so that entering has a collider to disable.
    object.Add<Physics2D::CircleCollider2D>();
    auto& worker = *object.Get<ControlledWorker>();
    worker.Type = type;
    worker.Notes = &Notes;
    // The house provides one type at a time: making a second worker of another type changes the
    // answer for the first one as well.
    house_->Provided = type;
    worker.BuildingRegister(*house_);
    // Goes through the house, not the worker, so that Inside and the worker's state agree. Either
    // branch replaces the Waiting state left by BuildingRegister.
    if (wayPoint.empty()) house_->WorkerEnter(worker);
    else worker.GetWorkerModel().SetWorkerState(EWorkerState::Free);
    // Registered last, when type, house and state are settled, so whoever reacts to the
    // registration sees a finished worker.
    Registry().RegisterWorker(worker);
    // Throws away the notes of the setup, such as "enter Ann", so a test starts from an empty
    // journal. Notes left from before this call are lost too.
    Take();
    return worker;
  }

  // Notes heard since the last call that begin with `prefix`, in order.
  Journal TakeStarting(const std::string& prefix) {
    Journal out;
    // Takes the whole journal, so lines without the prefix are discarded: from "enter Ann" and
    // "busy Ann", asking for "busy" returns the second, and the first can no longer be read. An
    // empty prefix returns everything.
    for (auto& line : Take())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  // Depth is ignored: (0, 0, 5) and (3, 4, 0) are 5 apart.
  static float Distance2D(Engine::Vec3 a, Engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

 private:
  // Non-owning; the component belongs to the level's House object.
  RecordingHome* house_ = nullptr;
  std::vector<DI::Subscription> _signals;
};

}  // namespace TasksTest
