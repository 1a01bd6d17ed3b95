/*
 * Stands in for a worker, its parts and its target, so that single steps can be run and checked by
 * the lines they leave. The fakes of one test write to a shared journal, which keeps calls on
 * different parts in the order they came. StepWorker hands out its movement, animation, view and
 * controller through the interfaces a step asks for, and JournalTarget records the interaction
 * from the object's side. StepWorld ties them together: a test ticks the queue with Frames and
 * reads the lines back with Take.
 */
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Tasks/ITaskTarget.h"
#include "kernel/Tasks/Task.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IWorkerFacade.h"
#include "kernel/Workers/Signals/SpeedInteractUpdatedSignal.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"
#include "workers/ai/AIController.h"
#include "platform/core/GameObject.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/workers/AIFakes.h"
#include "workers/AlignManager/MapEntity.h"
#include "workers/worker/IWorkerComponents.h"
#include "workers/worker/IWorkerController.h"
#include "workers/worker/IWorkerView.h"
#include "workers/worker/WorkerModel.h"

// A worker for the work, drag and drop steps: an engine object whose facade is also its IWorker and
// hands out its own parts, and an object that journals what the worker tells it.
namespace WorkersTest {

using Game::Entities::Enums::EHandleType;
using Game::Entities::Enums::EWorkerType;

// These words end up in the journal lines that tests compare, so renaming one changes the expected
// text. A state without its own case reads as "Other".
inline const char* StateName(EAIAnimationState state) {
  switch (state) {
    case EAIAnimationState::Moving: return "Moving";
    case EAIAnimationState::Working: return "Working";
    case EAIAnimationState::Staying: return "Staying";
    case EAIAnimationState::Dancing: return "Dancing";
    default: return "Other";
  }
}

// Journals states and work animations; remembers the facing.
class RecordingAnimation final : public Game::Entities::Workers::IAIAnimationController {
 public:
  // Keeps a reference, so the journal has to outlive the animation. The starting state, Staying,
  // leaves no line.
  explicit RecordingAnimation(Journal& journal) : _journal(journal) {}
  EAIAnimationState State = EAIAnimationState::Staying;
  Engine::Vec2 Direction;
  // The cast drops the fraction and keeps the line short: 2.0 is written as
  // "animation.Interact(2)", and 2.7 would read the same.
  void SetInteractAnimation(float interactAnimation) override {
    _journal.Add("animation.Interact(" + std::to_string(static_cast<int>(interactAnimation)) + ")");
  }
  // The facing is stored but not journaled, so turning the worker does not disturb an expected
  // list of lines.
  void SetDirection(Engine::Vec2 direction) override { Direction = direction; }
  // Setting the state it already has adds a line again, so a repeated call shows in the journal.
  void SetState(EAIAnimationState state) override {
    State = state;
    _journal.Add(std::string("animation.") + StateName(state));
  }
  void SetSpeedMultiplier(float) override {}
  void SetMoveType(float) override {}
  void SetIgnorePause(bool) override {}
  EAIAnimationState GetState() const override { return State; }

 private:
  Journal& _journal;
};

// The drawing stands where the worker's object stands.
class ObjectView final : public Game::Entities::Workers::IAIViewController {
 public:
  ObjectView(Journal& journal, Engine::GameObject& object) : _journal(journal), _object(object) {}
  void SetVisibility(bool flag) override { _journal.Add(flag ? "view.Show" : "view.Hide"); }
  void SetDirection(Game::Entities::Workers::eDirection) override {}
  // Read from the object at each call, so the view follows the worker as it moves.
  Engine::Vec3 GetPosition() const override { return _object.Position(); }
  void ShowTeleportationEffect() override {}

 private:
  Journal& _journal;
  Engine::GameObject& _object;
};

// The worker's depth-sorted drawing, as far as its layer goes.
class SortedView final : public Game::Entities::MapEntity, public Game::Entities::Workers::IWorkerView {
 public:
  // Its position is that of the object this view itself sits on, so a test has to add it to an
  // object before a step asks for it.
  void SetDirection(Game::Entities::Workers::eDirection) override {}
  void SetVisibility(bool) override {}
  Engine::Vec3 GetPosition() const override { return GetGameObject().Position(); }
};

// Journals the orders a step gives the worker's controller.
class RecordingWorkerController final : public Game::Entities::Workers::IWorkerController {
 public:
  RecordingWorkerController(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
  void RunTask(std::shared_ptr<Game::Managers::TaskManager::Task>) override {}
  // The largest finite float, so no finite time compares as longer.
  float GetLastTimeCurrentTask() const override { return 3.4028235e38f; }
  void StartExitSequence(Engine::GameObject*) override {}
  void CancelTask(bool) override {}
  void GoToSpawnPoint(Engine::Vec3) override {}
  void GoToWorkInDelayTask(std::shared_ptr<Game::Managers::TaskManager::Task>, float) override {}
  void GoHomeTask(float) override {}
  void DragAndDrop(Engine::Vec3) override {}
  void SetSpeedMultiplier(float) override {}
  // The only order that leaves a line; the others are accepted silently. For an object called
  // Worker it reads "Worker.TeleportationToHome(true)".
  void TeleportationToHome(bool force) override {
    _journal.Add(_name + ".TeleportationToHome(" + (force ? "true" : "false") + ")");
  }
  void Scary() override {}
  bool IsContainsResources() const override { return false; }
  bool IsReturningHome() const override { return false; }
  void TeleportWhileReturningHome() override {}
  float GetTotalMultiplier() const override { return 1; }
  void SetTotemMultiplier(float) override {}

 private:
  Journal& _journal;
  std::string _name;
};

// A worker made of parts, on its own engine object: the facade every step is handed.
class StepWorker final : public Engine::Component,
                         public Game::Entities::Workers::IAIFacade,
                         public KernelTest::WorkerDefaults<Game::Entities::Workers::IWorkerFacade>,
                         public Game::Entities::Workers::IWorkerComponents {
 public:
  // The parts take the journal from the parameter, not from _journal: that member is declared
  // after them, so it is not yet bound when they are built.
  explicit StepWorker(Journal& journal) : Movement(journal), Animation(journal), _journal(journal) {}
  FakeMovement Movement;
  RecordingAnimation Animation;
  // Answers GetWorkerType only. The model below is built with its own type, so changing this field
  // leaves the model as it was.
  EWorkerType Type = EWorkerType::Worker;
  float InteractMultiplier = 1;
  // Parts a test gives it.
  Physics2D::Collider2D* Collider = nullptr;
  // Neither this view nor the collider is owned here; what a test sets must live as long as a step
  // may ask for it.
  SortedView* Sorted = nullptr;

  // IAIFacade
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return Movement; }
  // The view needs the worker's object, which the constructor is not given, so it is made on the
  // first call and the same one is returned afterwards.
  Game::Entities::Workers::IAIViewController& GetViewController() override {
    if (!_view) _view = std::make_unique<ObjectView>(_journal, GetGameObject());
    return *_view;
  }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return Animation; }
  // IWorker
  EWorkerType GetWorkerType() const override { return Type; }
  // The task is noted and dropped, not run: a step that hands the worker a new task leaves only
  // this line.
  void RunTask(std::shared_ptr<Game::Managers::TaskManager::Task>) override {
    _journal.Add(GetGameObject().Name() + ".RunTask");
  }
  void StartExitSequence(Engine::GameObject*) override {}
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  float GetInteractMultiplier() const override { return InteractMultiplier; }
  // IWorkerFacade
  void SetMovementTotemMultiplier(float) override {}
  void SetWorkTotemMultiplier(float) override {}
  void SetSpeedMultiplier(float) override {}
  // IWorkerComponents
  Game::Entities::Workers::IWorkerFacade& GetWorkerFacade() override { return *this; }
  // Made on the first call, like the view. The object's name is copied then, so a later rename
  // does not change the prefix of its lines.
  Game::Entities::Workers::IWorkerController& GetWorkerController() override {
    if (!_controller) _controller = std::make_unique<RecordingWorkerController>(_journal, GetGameObject().Name());
    return *_controller;
  }
  // The fake has no such controller to return as a reference, so a step that reaches past the
  // interface fails at once.
  Game::Entities::Workers::WorkerMovementController& GetWorkerMovementController() override {
    throw std::logic_error("the step worker walks through its IAIMovementController only");
  }
  // A test must set Sorted before it runs a step that needs the drawing's layer.
  Game::Entities::Workers::IWorkerView& GetWorkerView() override {
    if (!Sorted) throw std::logic_error("the step worker was given no view");
    return *Sorted;
  }
  Game::Entities::Workers::WorkerModel& GetWorkerModel() override { return _model; }
  Physics2D::Collider2D* GetCollider() override { return Collider; }
  void SetColliderAllowed(bool) override {}
  // Without a collider the call does nothing, so tests that don't care about one can leave it
  // null.
  void SetColliderEnabled(bool enabled) override {
    if (Collider) Collider->SetEnabled(enabled);
  }
  void PlayMoveAudio() override {}
  void StopMoveAudio() override {}

 private:
  Journal& _journal;
  std::unique_ptr<ObjectView> _view;
  std::unique_ptr<RecordingWorkerController> _controller;
  Game::Entities::Workers::WorkerModel _model{EWorkerType::Worker};
};

// An object that journals what workers tell it, as "object.Started" and so on.
class JournalTarget : public Engine::Component,
                      public KernelTest::InteractableDefaults<>,
                      public KernelTest::TaskTargetDefaults<> {
 public:
  // The public fields below are what the object answers when asked, so a test sets them before the
  // step reads them.
  explicit JournalTarget(Journal& journal) : _journal(journal) {}
  EWorkerType Type = EWorkerType::Worker;
  int Count = 1;
  EHandleType Handle = EHandleType::Tap;

  void OnInteractionStarted() override { _journal.Add("object.Started"); }
  void OnInteractionProcessed(const std::string& animationEvent) override {
    _journal.Add("object.Processed(" + animationEvent + ")");
  }
  // The multiplier is part of the line, so a finish with 2 reads "object.Finished(2)" and differs
  // from one with 1.
  void OnInteractionFinished(int multiplier) override {
    _journal.Add("object.Finished(" + std::to_string(multiplier) + ")");
  }
  void OnInteractionCancelled() override { _journal.Add("object.Cancelled"); }
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  EWorkerType GetWorkerType() const override { return Type; }
  EHandleType GetHandleType() const override { return Handle; }
  int GetWorkerCount() const override { return Count; }
  std::vector<Game::Entities::ResourceStack> GetRequireResourceStack() override { return {}; }

 protected:
  Journal& _journal;
};

// Takes a dragged worker while `Droppable` says so.
class JournalDroppable final : public JournalTarget, public Game::Entities::Interactable::IDroppableTarget {
 public:
  // Handle belongs to the base class, so it can't stand in this initializer list and is set in the
  // body.
  explicit JournalDroppable(Journal& journal) : JournalTarget(journal) { Handle = EHandleType::DragAndDrop; }
  bool Droppable = true;
  // Read at each call, so a test can turn the object away while a drag is under way.
  bool IsDroppableState() const override { return Droppable; }
};

// A worker at (1, 0) with its queue, a bush at (3, 4) with a task on it that the worker is assigned
// to, and the scope a worker's step factories are bound in (its bus declares the speed signal).
struct StepWorld {
  // The order of these members matters: each is built from ones above it, the objects from the
  // engine's world, the parts from the journal, the queue from worker, game and pause. They are
  // destroyed in reverse, so the task and the queue go before the worker and the bush they refer
  // to.
  Engine::Engine engine;
  Journal journal;
  Engine::GameObject& workerObject = engine.GetWorld().Create("Worker");
  StepWorker& worker = workerObject.Add<StepWorker>(journal);
  Engine::GameObject& bushObject = engine.GetWorld().Create("Bush");
  JournalTarget& bush = bushObject.Add<JournalTarget>(journal);
  FakeGameManager game;
  PauseFlag pause;
  FakeTime time;
  Game::AI::AIController queue{worker, game, pause.Manager};
  DI::SignalBus bus;
  DI::Container scope;
  std::shared_ptr<Game::Managers::TaskManager::Task> task;

  StepWorld() {
    workerObject.SetPosition({1, 0, 0});
    bushObject.SetPosition({3, 4, 0});
    bus.DeclareSignal<Game::Managers::WorkerManager::Signals::SpeedInteractUpdatedSignal>();
    // The scope is bound to this very bus and not to one of its own, so a test and the step
    // factories share the signals. The bus is declared above the scope and outlives it.
    scope.Bind<DI::SignalBus>().FromInstance(bus);
    task = std::make_shared<Game::Managers::TaskManager::Task>(bush, std::vector<Game::Entities::ResourceStack>{}, 0.f,
                                                               false, Game::Managers::TaskManager::ETaskType::Sync);
    // The task is only assigned; the queue gets no steps here, so a test adds those it wants
    // before calling Frames.
    task->AssignWorker(worker);
  }
  // Ticks the queue alone: neither the engine nor `time` is advanced here, so a step that waits
  // for either needs the test to move it.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) queue.Tick();
  }
  // The journal's lines since the last call that start with `prefix`.
  std::vector<std::string> Take(const std::string& prefix) {
    // The whole journal is taken and the lines without the prefix are lost with it: after
    // Take("object."), a call of Take("animation.") no longer finds earlier animation lines. To
    // compare both, take everything with an empty prefix, which every line starts with.
    std::vector<std::string> out;
    for (auto& line : journal.Take())
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }
};

}  // namespace WorkersTest
