/*
 * Checks that an object is told when an order on it is accepted and why one is refused. The
 * fixture puts the start and the failure handler on one bus and creates two order targets, one
 * with the notification hooks and one without. Signals fired on the bus pass through the handlers
 * to the target, whose list of heard texts is the result. Signal types are declared before the
 * handlers are initialised, and disposal ends their listening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/Handlers/TaskFailedNotifyHandler.h"
#include "effects/Handlers/TaskStartNotifyHandler.h"
#include "kernel/Interactable/IPlayerNotifyController.h"
#include "kernel/Tasks/Signals/TaskCreatedSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughFreeWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughResourcesSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedNotEnoughWorkersSignal.h"
#include "kernel/Tasks/Signals/TaskCreationFailedPathBlockedSignal.h"
#include "kernel/Tasks/Task.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "tests/kernel/ContractDefaults.h"
#include "tests/platform/core/EngineFixture.h"

namespace {

namespace TaskSignals = Game::Managers::TaskManager::Signals;
using Game::Effects::Handlers::TaskFailedNotifyHandler;
using Game::Effects::Handlers::TaskStartNotifyHandler;
using Game::Managers::TaskManager::ETaskFailedReason;

// An object that hears what happened to the orders on it.
struct Listening final : Engine::Component,
                         KernelTest::TaskTargetDefaults<>,
                         Game::Entities::Interactable::IPlayerNotifyController {
  // Texts are added in the order of arrival, so one comparison checks both what came and when.
  std::vector<std::string> Heard;
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return {}; }
  std::vector<Game::Entities::ResourceStack> GetRequireResourceStack() override { return {}; }
  void NotifyStartTask() override { Heard.push_back("start"); }
  void NotifyFailedTask(ETaskFailedReason reason) override {
    // The reason is written as its number, which ties the expected texts to the values 0 to 3 of
    // the enumeration.
    Heard.push_back("failed " + std::to_string(static_cast<int>(reason)));
  }
  // Noted as well, so that a nudge sent by mistake on a refusal would spoil the exact list.
  void NotifyCanProvideResources(bool) override { Heard.push_back("can provide"); }
  void NotifyHighlightGoal() override {}
};

// Takes orders but hears nothing of them.
struct Deaf final : Engine::Component, KernelTest::TaskTargetDefaults<> {
  Engine::GameObject& GetSceneObject() override { return GetGameObject(); }
  Game::Entities::Enums::EWorkerType GetWorkerType() const override { return {}; }
  std::vector<Game::Entities::ResourceStack> GetRequireResourceStack() override { return {}; }
};

struct NotifyFixture : EngineFixture {
  // Stands before the handlers because members are built in this order and both take the bus. They
  // are also destroyed in reverse, so the bus outlives them.
  DI::SignalBus Bus;
  TaskStartNotifyHandler Start{Bus};
  TaskFailedNotifyHandler Failed{Bus};
  // The world of the base class is ready before these members are built, and it owns the two
  // components referred to here.
  Listening& Bush = World().Create("Bush").Add<Listening>();
  Deaf& Rock = World().Create("Rock").Add<Deaf>();
  NotifyFixture() {
    // All five types are made known to the bus before either handler starts and before a test
    // fires one.
    Bus.DeclareSignal<TaskSignals::TaskCreatedSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughResourcesSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedNotEnoughWorkersSignal>();
    Bus.DeclareSignal<TaskSignals::TaskCreationFailedPathBlockedSignal>();
    Start.Initialize();
    Failed.Initialize();
  }
  void RefuseAll(Game::Managers::TaskManager::ITaskTarget* target) {
    // The order of these four matters: for a listening target they give the reasons 0, 1, 2 and 3
    // in turn. A null target is allowed, which the test uses.
    Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughFreeWorkersSignal{target});
    Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughResourcesSignal{target, {}});
    Bus.Fire(TaskSignals::TaskCreationFailedNotEnoughWorkersSignal{target});
    Bus.Fire(TaskSignals::TaskCreationFailedPathBlockedSignal{target, {}});
  }
  std::shared_ptr<Game::Managers::TaskManager::Task> Order(Game::Managers::TaskManager::ITaskTarget& target) {
    // Without stacks and with plain values for the rest, the task serves only to carry its target.
    return std::make_shared<Game::Managers::TaskManager::Task>(target, std::vector<Game::Entities::ResourceStack>{}, 0,
                                                               false, Game::Managers::TaskManager::ETaskType::Sync);
  }
};

TEST(TaskNotifyHandlers, AnObjectHearsItsAcceptedOrdersAndEachRefusalWithItsReason) {
  NotifyFixture f;
  f.Bus.Fire(TaskSignals::TaskCreatedSignal{f.Order(f.Bush)});
  f.RefuseAll(&f.Bush);
  // One acceptance and four refusals make five entries; the later checks of the size compare with
  // this.
  EXPECT_EQ(f.Bush.Heard, (std::vector<std::string>{"start", "failed 0", "failed 1", "failed 2", "failed 3"}));

  // An object without the hooks, or a refusal without an object, is passed over.
  f.Bus.Fire(TaskSignals::TaskCreatedSignal{f.Order(f.Rock)});
  f.RefuseAll(&f.Rock);
  f.RefuseAll(nullptr);
  // A signal made without a task has no target to follow, and the start handler has to get past
  // it.
  f.Bus.Fire(TaskSignals::TaskCreatedSignal{});
  EXPECT_EQ(f.Bush.Heard.size(), 5u);

  // Disposed handlers hear nothing more.
  f.Start.Dispose();
  // Both handlers are disposed of before anything more is fired, as each holds subscriptions of
  // its own.
  f.Failed.Dispose();
  f.Bus.Fire(TaskSignals::TaskCreatedSignal{f.Order(f.Bush)});
  f.RefuseAll(&f.Bush);
  EXPECT_EQ(f.Bush.Heard.size(), 5u);
}

}  // namespace
