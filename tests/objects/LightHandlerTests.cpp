#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/Cameras/LightSystem.h"
#include "frame/Cameras/LightSystemUpdated.h"
#include "kernel/Interactable/IState.h"
#include "kernel/Interactable/IStateController.h"
#include "objects/Interactable/Signals/ObjectSignals.h"
#include "objects/LightHandler/LightHandler.h"
#include "platform/di/Container.h"
#include "tests/frame/InputTestWorld.h"

namespace ObjectsTest {
namespace {

using Game::Entities::Interactable::Handlers::LightHandler;
using Game::Systems::LightSystem::LightSystem;
using Game::Systems::LightSystem::LightSystemUpdated;
namespace ObjectSignals = Game::Entities::Interactable::Signals;

// A state that stands where the test puts it.
class PlacedState final : public Game::Entities::Interactable::IState {
 public:
  Engine::Vec3 Position;
  Engine::GameObject* GetGameObject() const override { return nullptr; }
  Engine::Vec3 GetPosition() const override { return Position; }
};

// An object of two states; the test picks the current one.
class TwoStates final : public Game::Entities::Interactable::IStateController {
 public:
  PlacedState First, Second;
  bool OnSecond = false;
  Game::Entities::Interactable::IState* GetCurrentState() const override {
    return OnSecond ? const_cast<PlacedState*>(&Second) : const_cast<PlacedState*>(&First);
  }
  std::vector<Game::Entities::Interactable::IState*> GetStates() const override { return {}; }
  bool IsLastState() const override { return false; }
  bool IsSpotState() const override { return false; }
  bool IsPreLastState() const override { return false; }
};

class LightHandlerTest : public ::testing::Test, public InputTest::InputWorldBase {
 protected:
  LightHandlerTest() : objectBus(&Bus()) {
    Bus().DeclareSignal<LightSystemUpdated>();
    objectBus.DeclareSignal<ObjectSignals::LightChangeSignal>();
    heard = objectBus.Subscribe<ObjectSignals::LightChangeSignal>(
        [this](const ObjectSignals::LightChangeSignal& s) { Heard.push_back(s.SignalState); });
    lights = std::make_unique<LightSystem>(*engine, *mainCamera, Bus(), 1 << 8, nullptr);
    level = World().CreateScene("level_3", "");
    object.First.Position = {10, 10, 0};
    object.Second.Position = {0.5f, 0.5f, 40};  // the height does not count
  }
  ~LightHandlerTest() override { lights->Dispose(); }

  DI::SignalBus objectBus;
  std::unique_ptr<LightSystem> lights;
  Engine::SceneId level = 0;
  TwoStates object;
  std::vector<bool> Heard;
  DI::Subscription heard;
};

TEST_F(LightHandlerTest, EveryNewLightTellsTheObjectWhetherItsCurrentStatesPointIsLit) {
  LightHandler handler(&objectBus, lights.get(), object);
  lights->RegisterLight({0, 0}, 2, level);  // far from the first state's point
  object.OnSecond = true;
  lights->RegisterLight({30, 30}, 1, level);  // the second state stood in the first light already
  lights->RegisterLight({0, 0}, 2, level);    // and once more: unchanged, told all the same
  EXPECT_EQ(Heard, (std::vector<bool>{false, true, true}));
  handler.Dispose();
  lights->RegisterLight({10, 10}, 1, level);
  EXPECT_EQ(Heard.size(), 3u);
}

TEST_F(LightHandlerTest, IsBoundInTheObjectsScopeAndWithoutNightEveryPointIsLit) {
  DI::Container scope;
  scope.Bind<DI::SignalBus>().FromInstance(objectBus);
  scope.Bind<Game::Entities::Interactable::IStateController>().FromInstance(object);
  LightHandler::Bind(scope);
  scope.Initialize();
  ASSERT_NE(scope.TryResolve<LightHandler>(), nullptr);
  // No light system in this scope: a light news still reaches the object, lit.
  Bus().Fire(LightSystemUpdated{});
  EXPECT_EQ(Heard, (std::vector<bool>{true}));
  scope.Dispose();
  Bus().Fire(LightSystemUpdated{});
  EXPECT_EQ(Heard.size(), 1u);

  // A scene without a night overlay declares no light news: the handler stays quiet.
  DI::SignalBus day;
  LightHandler quiet(&day, lights.get(), object);
  LightHandler busless(nullptr, lights.get(), object);
}

}  // namespace
}  // namespace ObjectsTest
