#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/FXOutlineManager/FXOutlineManager.h"
#include "kernel/Interactable/IOutlineProvider.h"
#include "kernel/Settings/OutlineSettings.h"
#include "kernel/Tasks/ETaskType.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "tests/workers/TaskWorld.h"

// Level 0 over the real task manager, registry and stock, with the level's recording outline
// manager, two objects with outlines on the road, a worker at the house, and a bus of the first
// object's own: the world of the outline handlers' tests.
namespace ObjectsTest {

using Game::Effects::EOutlineType;
using Game::FX::FXOutlineManager;
using TasksTest::EWorkerType;
namespace ObjectSignals = Game::Entities::Interactable::Signals;

// An object with an outline whose wish for one, need of a path, light and workers a test sets.
class OutlinedTarget : public TasksTest::TestTarget, public Game::Entities::Interactable::Interfaces::IOutlineProvider {
 public:
  bool ShowsOutline = true;
  bool ChecksPath = true;
  Game::Entities::Settings::OutlineSettings Outline;

  void SetWorkers(EWorkerType type, int count) {
    Type = Balance.WorkerType = type;
    Count = Balance.WorkerCount = count;
  }
  const Game::Entities::Settings::OutlineSettings* GetOutlineSettings() const override { return &Outline; }
  Engine::Vec3 GetOutlinePosition() const override { return GetGameObject().Position() + Engine::Vec3{0, 1, 0}; }
  bool IsShowingOutline() const override { return ShowsOutline; }
  bool IsCheckPath() const override { return ChecksPath; }
};

class OutlineHandlerTest : public ::testing::Test {
 public:
  OutlineHandlerTest() : objectBus(&w.Bus()) {
    objectBus.DeclareSignal<ObjectSignals::LightChangeSignal>();
    objectBus.DeclareSignal<ObjectSignals::PathAviabilityChangedSignal>();
    objectBus.DeclareSignal<ObjectSignals::ResourcesAviabilityChangedSignal>();
    objectBus.DeclareSignal<ObjectSignals::InteractionFinishedSignal>();
    objectBus.DeclareSignal<ObjectSignals::StateChangedSignal>();
    target = &w.Target<OutlinedTarget>("Stone", "Road_1");
    other = &w.Target<OutlinedTarget>("Log", "Road_2");
    walker = &w.Worker("Walker", "House");
  }
  ~OutlineHandlerTest() override {
    if (handler) handler->Dispose();
  }

  FXOutlineManager& Outlines() { return w.world.InLevel<FXOutlineManager>(); }
  // The handler of type H over the first object (with its droppable face and H's own extra
  // collaborators), initialised.
  template <typename H = Game::Entities::Interactable::Handlers::OutlineHandler, typename... Extra>
  H& Start(Game::Entities::Interactable::IDroppableTarget* droppable = nullptr, Extra... extra) {
    auto made = std::make_unique<H>(&objectBus, *target, &Outlines(), *target, &w.Stock(), &w.Registry(), &w.Tasks(),
                                    droppable, extra...);
    H& started = *made;
    handler = std::move(made);
    handler->Initialize();
    return started;
  }
  // Started and reachable: the outline shows (red, the stock not yet reported as covering the cost).
  void StartShown() {
    Start();
    objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{true});
    ASSERT_NE(Shown(), nullptr);
  }
  const FXOutlineManager::Outline* Shown() { return Outlines().Find(*target); }
  TasksTest::TaskPtr TaskOn(TasksTest::TestTarget& on) {
    return std::make_shared<TasksTest::Task>(on, std::vector<Game::Entities::ResourceStack>{}, 0.0f, false,
                                             Game::Managers::TaskManager::ETaskType::Sync);
  }

  TasksTest::TaskWorld w;
  DI::SignalBus objectBus;
  OutlinedTarget* target = nullptr;
  OutlinedTarget* other = nullptr;
  TasksTest::TestWorker* walker = nullptr;
  std::unique_ptr<Game::Entities::Interactable::Handlers::OutlineHandler> handler;
};

}  // namespace ObjectsTest
