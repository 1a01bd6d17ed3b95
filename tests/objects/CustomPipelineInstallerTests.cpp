/*
 * Builds small objects from JSON under a chosen installer and looks at the dependency scopes that
 * result. The first test composes one object with the custom installer and one with the ordinary
 * interactable installer, then compares the bindings held locally by each scope. The second gives
 * two objects the same custom installer, runs a step made in one scope and counts the finish
 * signals on both objects' buses. In both, the objects are composed first, the world runs two
 * frames, and only then are the scopes fetched from the context system.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/OutlineHandler/OutlineHandler.h"
#include "platform/context/ContextSystem.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "tests/objects/ObjectWorld.h"
#include "tests/workers/AIFakes.h"
#include "workers/ai/AIDragAndDropTask.h"
#include "workers/ai/AIFunctionTask.h"
#include "workers/ai/AIInteractProgressOtherTask.h"
#include "workers/ai/AIInteractProgressPrimaryTask.h"
#include "workers/ai/AIInteractTask.h"
#include "workers/ai/AIMoveToObjectTask.h"
#include "workers/ai/AIMoveToPositionTask.h"
#include "workers/ai/AIPressingButtonTask.h"
#include "workers/ai/AISecondaryInteractTask.h"
#include "workers/ai/AITeleportToPositionTask.h"
#include "workers/ai/AITimeoutTask.h"
#include "workers/ai/AIWaitAndFunction.h"
#include "workers/ai/AIWaitAviabilityTask.h"
#include "workers/ai/AIWaitForOtherWorkers.h"
#include "workers/ai/AIWaitWhileBusyTask.h"

namespace ObjectsTest {
namespace {

namespace AI = Game::AI;

// A bush-like object of one state, composed by `installer`, standing by Bush_1.
Engine::GameObject& Compose(ObjectWorld& w, const std::string& installer, const std::string& name) {
  auto& engine = *w.world.Game->engine;
  nlohmann::json object = nlohmann::json::parse(R"({"root": {"name": "",
      "context": {"installers": [""]}, "components": [{"type": "StateController"}],
      "children": [{"name": "Full", "components": [{"type": "BaseState",
      "fields": {"BalanceSettings": "obstacles.bush"}}]}]}})");
  // The template leaves the name and the installer blank, so both must be filled in before the
  // parse below; the installer goes into the existing first slot, which keeps the list at one
  // entry.
  object["root"]["name"] = name;
  object["root"]["context"]["installers"][0] = installer;
  const auto prefab = Engine::ParsePrefabData(object, "tests/objects/" + name);
  return engine.Builder().Instantiate(prefab, engine.GetWorld().FindByName("Level"),
                                      w.Point("Bush_1").GetGameObject().Position());
}

// Whether each of the worker task factories is bound in the scope itself.
std::vector<std::pair<const char*, bool>> LocalFactories(const DI::Container& scope) {
  // Each name is paired with its own lookup so that a failed check can say which factory it
  // concerns. The test also compares the size of this list with 16, so a factory added here needs
  // that number changed too.
  return {{"AIMoveToObjectTask", scope.HasLocalBinding<AI::AIMoveToObjectTask::Factory>()},
          {"AIMoveToPositionTask", scope.HasLocalBinding<AI::AIMoveToPositionTask::Factory>()},
          {"AIMoveToPositionWithCancelCallbackTask",
           scope.HasLocalBinding<AI::AIMoveToPositionWithCancelCallbackTask::Factory>()},
          {"AITimeoutTask", scope.HasLocalBinding<AI::AITimeoutTask::Factory>()},
          {"AIInteractTask", scope.HasLocalBinding<AI::AIInteractTask::Factory>()},
          {"AISecondaryInteractTask", scope.HasLocalBinding<AI::AISecondaryInteractTask::Factory>()},
          {"AIInteractProgressOtherTask", scope.HasLocalBinding<AI::AIInteractProgressOtherTask::Factory>()},
          {"AIInteractProgressPrimaryTask", scope.HasLocalBinding<AI::AIInteractProgressPrimaryTask::Factory>()},
          {"AIWaitForOtherWorkers", scope.HasLocalBinding<AI::AIWaitForOtherWorkers::Factory>()},
          {"AIFunctionTask", scope.HasLocalBinding<AI::AIFunctionTask::Factory>()},
          {"AIWaitWhileBusyTask", scope.HasLocalBinding<AI::AIWaitWhileBusyTask::Factory>()},
          {"AIWaitAndFunction", scope.HasLocalBinding<AI::AIWaitAndFunction::Factory>()},
          {"AIPressingButtonTask", scope.HasLocalBinding<AI::AIPressingButtonTask::Factory>()},
          {"AITeleportToPositionTask", scope.HasLocalBinding<AI::AITeleportToPositionTask::Factory>()},
          {"AIDragAndDropTask", scope.HasLocalBinding<AI::AIDragAndDropTask::Factory>()},
          {"AIWaitAviabilityTask", scope.HasLocalBinding<AI::AIWaitAviabilityTask::Factory>()}};
}

TEST(CustomPipelineInstaller, BindsTheSixteenStepFactoriesInTheObjectsOwnScopeBesidesTheUsualHandlers) {
  ObjectWorld w(ObjectWorld::Stage::Gameplay);
  auto& custom = Compose(w, "CustomPipelineInstaller", "Custom");
  auto& plain = Compose(w, "InteractableInstaller", "Plain");
  w.Frame(2);
  // The log covers the composing of both objects and the two frames after it. EXPECT lets the loop
  // go on, so all errors are printed, not just the first.
  for (const Engine::LogEntry& entry : w.world.Game->Log->Entries())
    EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
  // The plain object is the control: the same sixteen lookups must give true for the first object
  // and false for the second, which ties the factories to the custom installer.
  for (const auto& [object, bound] : {std::pair{&custom, true}, std::pair{&plain, false}}) {
    SCOPED_TRACE(object->Name());
    auto* scope = w.world.Game->contexts->ContainerFor(*object);
    ASSERT_NE(scope, nullptr);
    const auto factories = LocalFactories(*scope);
    // Checks the length of the helper's table, not the scope: a row dropped there would otherwise
    // shorten the loop below unnoticed.
    EXPECT_EQ(factories.size(), 16u);
    for (const auto& [name, local] : factories) EXPECT_EQ(local, bound) << name;
    EXPECT_TRUE(scope->HasLocalBinding<Game::Entities::Interactable::Handlers::OutlineHandler>()) << "inherited";
    EXPECT_TRUE(scope->HasLocalBinding<StateController>()) << "inherited";
  }
}

// A step the object's factory makes works this object: another object of the same installer hears
// nothing of it.
TEST(CustomPipelineInstaller, AStepMadeInTheObjectsScopeReportsToThatObjectOnly) {
  ObjectWorld w(ObjectWorld::Stage::Gameplay);
  auto& a = Compose(w, "CustomPipelineInstaller", "A");
  auto& b = Compose(w, "CustomPipelineInstaller", "B");
  w.Frame(2);
  auto* scopeA = w.world.Game->contexts->ContainerFor(a);
  auto* scopeB = w.world.Game->contexts->ContainerFor(b);
  ASSERT_TRUE(scopeA && scopeB);
  int finishedA = 0, finishedB = 0;
  namespace OS = Game::Entities::Interactable::Signals;
  // Subscribed before the step starts, so that a signal fired in Start is counted too. The handles
  // stay in locals to keep listening until the test ends, and the counters they capture by
  // reference are declared earlier and so outlive them.
  auto subA = scopeA->Resolve<DI::SignalBus>().Subscribe<OS::InteractionFinishedSignal>([&] { ++finishedA; });
  auto subB = scopeB->Resolve<DI::SignalBus>().Subscribe<OS::InteractionFinishedSignal>([&] { ++finishedB; });
  WorkersTest::Journal journal;
  WorkersTest::FakeFacade worker(journal);
  bool ended = false;
  // The factory comes from A's scope, and nothing else here names A to the step; the counts below
  // therefore show which bus the scope handed it.
  auto step = scopeA->Resolve<AI::AIWaitAndFunction::Factory>().Create(
      [&](Game::Entities::Workers::IAIFacade&) { ended = true; });
  step->Start(worker);
  // Neither counter ever goes down, so a sum of 0 means that both are 0.
  EXPECT_EQ(finishedA + finishedB, 0) << "inside, not done yet";
  // By the time Stop returns, the callback has run and A's signal has fired exactly once.
  step->Stop(worker);
  EXPECT_TRUE(ended);
  EXPECT_EQ(finishedA, 1);
  EXPECT_EQ(finishedB, 0);
}

}  // namespace
}  // namespace ObjectsTest
