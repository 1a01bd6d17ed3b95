/*
 * Checks when an object that accepts dragged workers shows an outline and in which colour, for a
 * handler that stays hidden until a drag and for an ordinary one. Drags, drops, path changes and
 * busy workers are fired on the level's bus, while reachability, stock and state changes go
 * through the object's own bus. The fake object's fields can be changed freely, but a handler
 * takes them into account only once a signal makes it look again. The last test builds both
 * handlers through their container bindings instead of directly.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "frame/Input/Signals/WorkerDragedSignal.h"
#include "frame/Input/Signals/WorkerDropedSignal.h"
#include "kernel/Interactable/IDroppableTarget.h"
#include "kernel/Interactable/IWorkerHandlerProvider.h"
#include "kernel/Path/Signals/PathChangedSignal.h"
#include "kernel/Workers/IAIFacade.h"
#include "kernel/Workers/Signals/WorkerBusySignal.h"
#include "objects/OutlineHandler/DroppableOutlineHandler.h"
#include "objects/OutlineHandler/DroppableProducingOutlineHandler.h"
#include "platform/di/Container.h"
#include "tests/objects/OutlineWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::Handlers::DroppableOutlineHandler;
using Game::Entities::Interactable::Handlers::DroppableProducingOutlineHandler;
namespace InputSignals = Game::Managers::InputManager::Signals;

// An object that takes dragged workers while `Droppable`, holding `Held` of them.
class DroppableOutlined final : public OutlinedTarget,
                                public Game::Entities::Interactable::IDroppableTarget,
                                public Game::Entities::Interactable::Interfaces::IWorkerHandlerProvider {
 public:
  // Changing this or Held fires nothing; the tests follow it with a signal so that the handler
  // evaluates the object again.
  bool Droppable = true;
  int Held = 0;
  bool IsDroppableState() const override { return Droppable; }
  int GetCurrentWorkerCount() const override { return Held; }
  Game::Entities::Workers::IWorker* GetWorker() const override { return nullptr; }
  Engine::Vec3 GetWorkerSpawnPosition() const override { return GetGameObject().Position(); }
};

// The worker being dragged, as the drag signal hands it over: its AI facade.
class DraggedWorker final : public KernelTest::WorkerDefaults<>, public Game::Entities::Workers::IAIFacade {
 public:
  explicit DraggedWorker(EWorkerType type) : _type(type) {}
  EWorkerType GetWorkerType() const override { return _type; }
  void StartExitSequence(Engine::GameObject*) override {}
  // The type is all an outline may need from a dragged worker. The accessors that have no harmless
  // answer throw, so a handler that reaches further fails the test.
  Engine::GameObject& GetSceneObject() override { throw std::logic_error("a dragged worker is not looked at"); }
  Game::Entities::Workers::IAIMovementController& GetMovementController() override { throw std::logic_error("not walked"); }
  Game::Entities::Workers::IAIViewController& GetViewController() override { throw std::logic_error("not drawn"); }
  Game::Entities::Workers::IAIAnimationController& GetAnimationController() override {
    throw std::logic_error("not animated");
  }

 private:
  EWorkerType _type;
};

class DroppableOutlineTest : public OutlineHandlerTest {
 public:
  DroppableOutlineTest() {
    pit = &w.Target<DroppableOutlined>("Pit", "Yard");
    // Two villagers needed, so Held = 2 means full; the ordinary handler's test replaces this with
    // three workers.
    pit->SetWorkers(EWorkerType::Villager, 2);
    target = pit;
  }
  void Drag(EWorkerType type) {
    // The worker lives only until Fire returns, so a handler has to read its type during the
    // signal and must not keep the pointer, even though the drag goes on until Drop.
    DraggedWorker worker(type);
    w.Bus().Fire(InputSignals::WorkerDragedSignal{&worker});
  }
  void Drop() { w.Bus().Fire(InputSignals::WorkerDropedSignal{}); }
  void Reachable() { objectBus.Fire(ObjectSignals::PathAviabilityChangedSignal{true}); }

  DroppableOutlined* pit = nullptr;
};

TEST_F(DroppableOutlineTest, AHiddenDroppableShowsOnlyWhileAWorkerOfItsTypeIsDragged) {
  Start<DroppableOutlineHandler>(pit);
  Reachable();
  EXPECT_EQ(Shown(), nullptr);  // nothing dragged
  Drag(EWorkerType::Worker);
  EXPECT_EQ(Shown(), nullptr);  // not its kind of worker
  Drop();
  Drag(EWorkerType::Villager);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Type, EOutlineType::Red);  // the stock is not reported as covering its cost
  objectBus.Fire(ObjectSignals::ResourcesAviabilityChangedSignal{true});
  EXPECT_EQ(Shown()->Type, EOutlineType::Green);
  pit->Held = 2;  // full
  // With two of two places taken it turns red although the stock suffices, and it stays visible
  // while the drag lasts.
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_EQ(Shown()->Type, EOutlineType::Red);
  Drop();
  EXPECT_EQ(Shown(), nullptr);

  // Out of its droppable state it follows the usual rule: shown without a drag, hidden by one.
  pit->Droppable = false;
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_NE(Shown(), nullptr);
  // A villager is the type it wants, yet the drag hides the outline now: outside the droppable
  // state the type makes no difference.
  Drag(EWorkerType::Villager);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(DroppableOutlineTest, AnOrdinaryDroppableIsGreenOnlyWhenAWorkerCouldBeDroppedInNow) {
  pit->SetWorkers(EWorkerType::Worker, 3);
  auto& outline = Start<DroppableProducingOutlineHandler>(pit, &w.Buildings());
  Reachable();
  EXPECT_EQ(Shown(), nullptr);  // the way home is not known before a path change
  // The home has to exist before the path change is fired, since that signal is when the way to it
  // is looked up.
  w.Home(EWorkerType::Worker);
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_TRUE(outline.IsPathToHomeFlag());
  // One free worker is enough while it takes dragged workers, and the stock does not colour it.
  w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerBusySignal{walker});
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Type, EOutlineType::Green);
  // The opposite of the hidden handler: a drag of the right type takes this outline away, and the
  // drop brings it back.
  Drag(EWorkerType::Worker);
  EXPECT_EQ(Shown(), nullptr);
  Drop();
  ASSERT_NE(Shown(), nullptr);
  // Three of three: a full object loses its outline here, where the hidden handler would show it
  // in red.
  pit->Held = 3;
  objectBus.Fire(ObjectSignals::StateChangedSignal{});
  EXPECT_EQ(Shown(), nullptr);

  // Out of its droppable state the usual rule counts all three workers it needs.
  pit->Held = 0;
  pit->Droppable = false;
  // Fired to have the free workers counted again: the one that was enough for a drop falls short
  // of the three the usual rule asks for.
  w.Bus().Fire(Game::Managers::WorkerManager::Signals::WorkerBusySignal{walker});
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_FALSE(outline.IsWorkerAvailableFlag());

  // Disposed, it hears no more path changes and leaves no outline.
  handler->Dispose();
  // Droppable again, so that a handler still listening would have its drop rule back in force when
  // the path change arrives.
  pit->Droppable = true;
  w.Bus().Fire(Game::Managers::PathService::Signals::PathChangedSignal{});
  EXPECT_EQ(Shown(), nullptr);
  handler.reset();
}

TEST_F(DroppableOutlineTest, BothAreBoundInTheObjectsScopeOverItsDroppableFace) {
  struct Case {
    const char* Label;
    // Both handlers' static Bind functions share this signature, so one loop can run them through
    // the same scope.
    void (*Bind)(DI::Container&);
    bool ShownWhileDragged;
  };
  for (const Case& c : {Case{"hidden", &DroppableOutlineHandler::Bind, true},
                        Case{"ordinary", &DroppableProducingOutlineHandler::Bind, false}}) {
    SCOPED_TRACE(c.Label);
    DI::Container scope(&w.world.Level());
    // The scope gets the very bus the test fires on; with another one, Reachable would not reach
    // the bound handler.
    scope.Bind<DI::SignalBus>().FromInstance(objectBus);
    scope.BindInterfacesTo<DroppableOutlined, Game::Entities::Interactable::Interfaces::IOutlineProvider,
                           Game::Entities::Interactable::Interfaces::IBalanceSettingsProvider,
                           Game::Entities::Interactable::IDroppableTarget>()
        .FromInstance(*pit);
    c.Bind(scope);
    scope.Initialize();
    Reachable();
    // Nothing shows yet for either: the hidden one has no drag, and the ordinary one has had no
    // path change to learn the way home from.
    EXPECT_EQ(Shown(), nullptr);
    Drag(EWorkerType::Villager);
    EXPECT_EQ(Shown() != nullptr, c.ShownWhileDragged);
    // Disposed in the middle of the drag, so an outline that is showing has to be removed by the
    // disposal and not by a drop.
    scope.Dispose();
    EXPECT_EQ(Shown(), nullptr);
    // Ends the drag on the level's bus, which both cases share, before the next case begins.
    Drop();
  }
}

}  // namespace
}  // namespace ObjectsTest
