/*
 * Stands in for the worker, its controllers, the game state and the objects it works on, so that
 * steps and their queue can be tested without an engine scene. Fakes built on the same Journal
 * write their calls into one list, which makes the order of calls across different objects
 * comparable. They hold it by reference, so the journal has to outlive them. Tests steer the fakes
 * through public fields and read results from those fields or from the journal.
 */
#pragma once
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "frame/GameManager/GamePauseManager.h"
#include "kernel/GameManager/IGameManager.h"
#include "kernel/GameManager/Signals/GamePauseChangedSignal.h"
#include "kernel/Interactable/IInteractableTarget.h"
#include "kernel/Interactable/IProducingProvider.h"
#include "kernel/Interactable/IStateController.h"
#include "kernel/Workers/IAIAnimationController.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/IAIMovementController.h"
#include "kernel/Workers/IAIViewController.h"
#include "kernel/Workers/IHungryProvider.h"
#include "platform/core/Time.h"
#include "platform/di/SignalBus.h"
#include "tests/frame/InteractableTargetStub.h"
#include "workers/ai/AITask.h"

namespace WorkersTest {

using Game::Entities::Workers::EAIAnimationState;
using Game::Entities::Workers::IAIFacade;
using Game::Managers::GameManager::GameState;

// One line per call, in call order, shared by the fakes of one test.
struct Journal {
  std::vector<std::string> Lines;
  void Add(std::string line) { Lines.push_back(std::move(line)); }
  // Hands over the lines gathered so far and starts afresh, so two calls in a row give the lines
  // and then an empty list.
  std::vector<std::string> Take() {
    auto out = std::move(Lines);
    // A moved-from vector is valid but its content is unspecified; clearing it guarantees that the
    // next lines start from empty.
    Lines.clear();
    return out;
  }
};

// The game state the queue and the walking read.
class FakeGameManager final : public Game::Managers::GameManager::IGameManager {
 public:
  GameState State = GameState::Gameplay;
  GameState GetCurrentState() const override { return State; }
  // Just stores the value: no signal is fired, and setting State directly has the same effect.
  void ChangeState(GameState gameState) override { State = gameState; }
};

// The pause flag on a bus of its own.
struct PauseFlag {
  // Must stay above Manager, which is handed the bus during construction. The signal is declared
  // in the constructor body, so it is known to the bus before a test can call Set.
  DI::SignalBus Bus;
  Game::Managers::GameManager::GamePauseManager Manager{Bus};
  PauseFlag() { Bus.DeclareSignal<Game::Managers::GameManager::Signals::GamePauseChangedSignal>(); }
  void Set(bool paused) { Manager.SetGamePaused(paused); }
};

// Frame time a test sets.
class FakeTime final : public Engine::ITime {
 public:
  // Scaled and unscaled time both return this value. Nothing advances by itself: the frame count
  // and the time since startup stay at 0.
  float Delta = 0.1f;
  float DeltaTime() const override { return Delta; }
  float UnscaledDeltaTime() const override { return Delta; }
  double RealtimeSinceStartup() const override { return 0; }
  int64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1; }
};

// A walk that takes as many ticks as a test says: MoveTo starts it, IsMoving counts it down.
class FakeMovement final : public Game::Entities::Workers::IAIMovementController {
 public:
  explicit FakeMovement(Journal& journal) : _journal(journal) {}
  int TicksToArrive = 0;  // IsMoving answers true this many more times after MoveTo
  Engine::Vec2 MoveVector;
  void Reset() override {
    _journal.Add("movement.Reset");
    _remaining = 0;
  }
  void MoveTo(Engine::Vec3 target, bool inclusive) override {
    // The journal shows x and y cut towards zero, so 2.7 reads as 2 and -0.5 as 0; z is not
    // written.
    _journal.Add("movement.MoveTo(" + std::to_string(static_cast<int>(target.x)) + "," +
                 std::to_string(static_cast<int>(target.y)) + (inclusive ? ",inclusive)" : ")"));
    _remaining = TicksToArrive;
  }
  void MoveTo(Engine::GameObject&, bool inclusive) override {
    // Which object was the target is not recorded, only that the object overload was used.
    _journal.Add(std::string("movement.MoveTo(object") + (inclusive ? ",inclusive)" : ")"));
    _remaining = TicksToArrive;
  }
  // Each question uses up a tick, hence the mutable counter: with TicksToArrive at 2 the answers
  // are true, true, false. Asking twice in one frame therefore shortens the walk, and 0 means
  // arrived at the first question.
  bool IsMoving() const override { return _remaining-- > 0; }
  void SetSpeedMultiplier(float) override {}
  void SetTeleportMultiplier(float) override {}
  Game::Managers::PathService::WayPoint* GetLatestWayPoint() const override { return nullptr; }
  Engine::Vec2 GetMoveVector() const override { return MoveVector; }
  void SetTotemMultiplier(float) override {}

 private:
  Journal& _journal;
  mutable int _remaining = 0;
};

class FakeView final : public Game::Entities::Workers::IAIViewController {
 public:
  explicit FakeView(Journal& journal) : _journal(journal) {}
  bool Visible = true;
  void SetVisibility(bool flag) override {
    Visible = flag;
    // Written even when the flag does not change, so repeated calls show up as repeated lines.
    _journal.Add(flag ? "view.Show" : "view.Hide");
  }
  void SetDirection(Game::Entities::Workers::eDirection) override {}
  Engine::Vec3 GetPosition() const override { return {}; }
  void ShowTeleportationEffect() override { _journal.Add("view.Teleport"); }

 private:
  Journal& _journal;
};

// The animation double of the walker: remembers its state and journals state and move type.
class FakeAnimation final : public Game::Entities::Workers::IAIAnimationController {
 public:
  // Without a journal the fake still remembers state, move type and direction but writes no lines.
  explicit FakeAnimation(Journal* journal = nullptr) : _journal(journal) {}
  EAIAnimationState State = EAIAnimationState::Staying;
  float MoveType = 0;
  Engine::Vec2 Direction;
  void SetInteractAnimation(float) override {}
  void SetDirection(Engine::Vec2 direction) override { Direction = direction; }
  void SetState(EAIAnimationState state) override {
    State = state;
    if (_journal) _journal->Add("animation." + std::string(Name(state)));
  }
  void SetSpeedMultiplier(float) override {}
  void SetMoveType(float moveType) override {
    MoveType = moveType;
    // The line shows the whole part only: 0.5 is written as 0, while MoveType keeps the full
    // value.
    if (_journal) _journal->Add("animation.MoveType(" + std::to_string(static_cast<int>(moveType)) + ")");
  }
  void SetIgnorePause(bool) override {}
  EAIAnimationState GetState() const override { return State; }

 private:
  static const char* Name(EAIAnimationState state) {
    switch (state) {
      case EAIAnimationState::Moving: return "Moving";
      case EAIAnimationState::Staying: return "Staying";
      // States other than the two above share one name, so a test that must tell them apart has to
      // compare State.
      default: return "Other";
    }
  }
  Journal* _journal;
};

// A facade that is no engine object: what the queue's own tests drive.
class FakeFacade final : public IAIFacade {
 public:
  // The three controllers get the same journal, so a test sees how movement, view and animation
  // calls interleave.
  explicit FakeFacade(Journal& journal) : Movement(journal), View(journal), Animation(&journal) {}
  FakeMovement Movement;
  FakeView View;
  FakeAnimation Animation;
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { return Movement; }
  Game::Entities::Workers::IAIViewController& GetViewController() override { return View; }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override { return Animation; }
};

// A step that journals its calls as "<name>.Start" and so on and completes after `ticks` ticks;
// hooks let a test act from inside a call.
class ScriptedStep final : public Game::AI::AITask {
 public:
  // lastTime is only the estimate the step reports; how long it really runs is decided by ticks
  // alone.
  ScriptedStep(Journal& journal, std::string name, int ticks = 1, float lastTime = 10)
      : _journal(journal), _name(std::move(name)), _ticks(ticks), _lastTime(lastTime) {}
  // Empty unless a test sets them. Each runs after its call has been journaled, so lines caused by
  // the hook follow the step's own line.
  std::function<void()> OnStart, OnTick, OnStop;
  void Start(IAIFacade& facade) override {
    AITask::Start(facade);
    _journal.Add(_name + ".Start");
    if (OnStart) OnStart();
  }
  bool Tick(IAIFacade&) override {
    _journal.Add(_name + ".Tick");
    if (OnTick) OnTick();
    // Read after the hook, so the step object must still exist even if the hook has reset its
    // queue. A count of 3 goes 2, 1, 0 and completes on the third tick; 1 or 0 completes on the
    // first.
    return --_ticks <= 0;
  }
  void Stop(IAIFacade& facade) override {
    AITask::Stop(facade);
    _journal.Add(_name + ".Stop");
    if (OnStop) OnStop();
  }
  float LastTime() const override { return _lastTime; }
  void SendEvent(const std::string& ev) override { _journal.Add(_name + ".Event(" + ev + ")"); }

 private:
  Journal& _journal;
  std::string _name;
  int _ticks;
  float _lastTime;
};

// The object a waiting step works on.
class FakeObject final : public FrameTest::InteractableTargetStub,
                         public Game::Entities::Interactable::IStateController,
                         public Game::Entities::Interactable::IProducingProvider {
 public:
  explicit FakeObject(Journal& journal) : _journal(journal) {}
  bool PreLast = true;
  // Setting this field leaves no line, whereas SetEmpty does, which lets a test tell its own
  // change from one made by the step.
  bool Empty = false;
  // IInteractableTarget
  void OnInteractionStarted() override { _journal.Add("object.Started"); }
  void OnInteractionFinished(int multiplier) override {
    _journal.Add("object.Finished(" + std::to_string(multiplier) + ")");
  }
  bool IsInteractable() const override { return true; }
  bool IsAvailable() const override { return true; }
  // Throws instead of returning a made-up object, so a step that needs the scene object fails
  // visibly.
  Engine::GameObject& GetSceneObject() override { throw std::logic_error("the fake object has no engine object"); }
  // IStateController
  Game::Entities::Interactable::IState* GetCurrentState() const override { return nullptr; }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override { return {}; }
  bool IsSpotState() const override { return false; }
  bool IsLastState() const override { return false; }
  bool IsPreLastState() const override { return PreLast; }
  // IProducingProvider
  bool IsBusy() const override { return !Empty; }
  bool IsEmpty() const override { return Empty; }
  void SetBusy() override { Empty = false; }
  void SetEmpty() override {
    Empty = true;
    _journal.Add("producer.SetEmpty");
  }

 private:
  Journal& _journal;
};

// A single flag that Feed clears and Hungry sets; IsAllFeed stays false even after feeding.
class FakeHungry final : public Game::Entities::Workers::IHungryProvider {
 public:
  bool HungryNow = true;
  bool IsHungry() const override { return HungryNow; }
  void Feed() override { HungryNow = false; }
  void Hungry() override { HungryNow = true; }
  bool IsAllFeed() const override { return false; }
};

}  // namespace WorkersTest
