/*
 * Runs level 5 frame by frame and keeps a text journal of what its bus tells. The constructor
 * enters the level and then subscribes; tests look up objects by name, push orders through Tasks,
 * advance time with Seconds, Frame or Until, and read the journal with Take. Lookups throw
 * std::logic_error instead of returning null, so a renamed object fails the test with its name in
 * the message.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "kernel/Interfaces/ResourceStack.h"
#include "kernel/ProgressBars/ProgressBarSignals.h"
#include "kernel/Tasks/Signals/TaskStatusChangedSignal.h"
#include "kernel/Tasks/Task.h"
#include "objects/Interactable/StateController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "tests/rules/LevelWorld.h"
#include "workers/tasks/TaskManager.h"
#include "workers/tasks/WorkerManager.h"
#include "workers/worker/WorkerFacade.h"
#include "workers/worker/WorkerView.h"

// Level 5 played headless with its real scope and its real workers: the mill, the workshop, the
// big log, the boulder, the speed totem, the field and the flower beds with their drop spots.
namespace PipelineTest {

using Game::Entities::ResourceStack;
using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::StateController;
using Game::Entities::Workers::IWorker;
using Game::Managers::TaskManager::ETaskStatus;
using Journal = std::vector<std::string>;

// Twenty frames make a second. Seconds and Until convert with this constant, so Options must hand
// the same value to the level or their durations would be off.
inline constexpr double FrameDelta = 0.05;

inline RulesTest::LevelWorldOptions Options() {
  RulesTest::LevelWorldOptions options;
  options.FrameDelta = FrameDelta;
  return options;
}

class PipelineWorld {
 public:
  static constexpr int Level = 5;

  // A failed ASSERT inside the level entry only leaves that function, so the constructor asks for
  // it before Listen needs the level's bus. It cannot end the test itself, so tests ask again
  // after building the world. Whatever the bus told before Listen is not in Notes.
  explicit PipelineWorld(bool startGameplay = true) {
    if (startGameplay)
      world.EnterGameplay(Level);
    else
      world.EnterLevel(Level);
    if (testing::Test::HasFatalFailure()) return;
    Listen();
  }

  Engine::GameObject& Object(const std::string& name) {
    auto* object = world.Game->engine->GetWorld().FindByName(name);
    if (!object) throw std::logic_error("level 5 has no object " + name);
    return *object;
  }
  template <typename T = StateController>
  T& Facade(const std::string& name) {
    auto* facade = Object(name).Get<T>();
    if (!facade) throw std::logic_error(name + " has no facade of that kind");
    return *facade;
  }
  template <typename T>
  T& StateOf(const std::string& name) {
    // Looks below the object, where the states live, while Facade reads a component of the object
    // itself.
    auto* state = Object(name).GetInChildren<T>(true);
    if (!state) throw std::logic_error(name + " has no state of that kind");
    return *state;
  }
  Game::Managers::ResourceManager::ResourceManager& Stock() {
    return world.InLevel<Game::Managers::ResourceManager::ResourceManager>();
  }
  int Count(EResourceType type) { return Stock().GetResourceCount(type); }
  Game::Managers::TaskManager::TaskManager& Tasks() { return world.InLevel<Game::Managers::TaskManager::TaskManager>(); }
  std::vector<IWorker*> Workers() { return world.InLevel<Game::Managers::WorkerManager::WorkerManager>().GetAllWorkers(); }
  DI::SignalBus& Bus() { return world.InLevel<DI::SignalBus>(); }
  // False also covers a worker or a view of another concrete type, so only true is conclusive.
  static bool IsHidden(IWorker& worker) {
    auto* facade = dynamic_cast<Game::Entities::Workers::WorkerFacade*>(&worker);
    auto* view = facade ? dynamic_cast<Game::Entities::Workers::WorkerView*>(&facade->GetWorkerView()) : nullptr;
    return view && view->IsInvisible();
  }
  int FreeWorkers() {
    int free = 0;
    for (IWorker* worker : Workers())
      if (!worker->GetCurrentTask()) ++free;
    return free;
  }

  // Rounded, because 4.8 / 0.05 may land just under 96 and a plain cast would then lose a frame.
  void Seconds(double seconds) { world.Step(static_cast<int>(std::lround(seconds / FrameDelta))); }
  void Frame(int frames = 1) { world.Step(frames); }
  // Steps until `done` holds, at most `limit` seconds; the seconds it took, or -1.
  template <typename F>
  double Until(F&& done, double limit = 60) {
    // The condition is tested before each step, so one that already holds gives 0 without moving
    // time. With a limit of 0.1 it steps twice and then tests once more, giving 0.1 or -1. Callers
    // therefore compare with >= 0.
    for (int f = 0; f * FrameDelta < limit; ++f) {
      if (done()) return f * FrameDelta;
      world.Step(1);
    }
    return done() ? limit : -1;
  }

  // What the bars and the task statuses told since the last call, in order; with `about`, only
  // lines that end with that object's name.
  Journal Take(const std::string& about = {}) {
    // The whole journal is cleared even when a name is given, so lines about other objects are
    // lost with that call. The space before the name keeps a longer name with the same ending from
    // matching.
    Journal out;
    for (std::string& note : Notes)
      if (about.empty() || note.ends_with(" " + about)) out.push_back(std::move(note));
    Notes.clear();
    return out;
  }

  // Members are destroyed in reverse order: the subscriptions go first, then the journal their
  // handlers write to, then the level that owns the bus.
  RulesTest::LevelWorld world{Options()};
  Journal Notes;

 private:
  template <typename S, typename F>
  void On(F&& describe) {
    // The handler captures this, so the world must stay at one address while it is subscribed.
    _subscriptions.push_back(Bus().Subscribe<S>([this, describe](const S& s) { Notes.push_back(describe(s)); }));
  }
  static std::string NameOf(const Game::Entities::Interactable::States::BaseState* state);
  void Listen();
  std::vector<DI::Subscription> _subscriptions;
};

}  // namespace PipelineTest
