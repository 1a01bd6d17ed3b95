/*
 * Checks that the task manager accepts an order the stock cannot pay yet when a farm's next yield
 * arrives within the forecast window and covers the gap. SetUp assembles the farm by hand from a
 * state, its settings and its services, then prices the shed just above the stock. The test runs
 * the farm's clock down and asks for the forecast at several moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kernel/GameManager/IGameManager.h"
#include "kernel/Settings/BalanceSettings.h"
#include "objects/ResourceBuilding/ProducingBuilding.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "states/BuildingStateAccess/BaseStateAccess.h"
#include "states/ResourceProviderState/ResourceProviderState.h"
#include "tests/objects/ObjectWorld.h"

namespace StatesTest {
namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Interactable::ProducingBuilding;
using Game::Entities::Interactable::States::BaseStateAccess;
using Game::Entities::Interactable::States::BaseStateServices;
using Game::Entities::Interactable::States::ResourceProviderState;

// Level 0 in play (a one-second forecast window) with a farm whose field yields 2 Food every 3 s,
// and a shed that costs 2 Food more than the stock holds.
class ProducingBuildingForecastTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& engine = *w.world.Game->engine;
    _farm = w.Make<ResourceProviderState, ProducingBuilding>("Farm", "Road_2", 1, 0, nullptr, engine.Time());
    auto balance = std::make_shared<Game::Entities::Settings::BalanceSettings>();
    balance->FloatParam0 = 3.0f;
    balance->Give = {TasksTest::Stack(EResourceType::Food, 2)};
    ResourceProviderState& field = *_farm.States[0];
    // The settings and services go in before Initialize, which comes last, once the state access
    // and the building manager are set as well.
    field.BalanceSettings = balance;
    BaseStateServices services;
    services.ResourceManager = &w.Stock();
    services.SignalBus = _farm.Bus.get();
    field.Construct(services, &w.world_().InLevel<Game::Managers::GameManager::IGameManager>());
    Farm().SetStateAccess(&_access);
    Farm().SetBuildingManager(&w.Buildings());
    Farm().Initialize();

    _shed = &w.Target("Shed", "Bush_1");
    // Read after Initialize, so anything the farm gave while starting is already in the stock. The
    // gap is then exactly 2, one yield of the field.
    _shed->Cost = {TasksTest::Stack(EResourceType::Food, w.Stock().GetResourceCount(EResourceType::Food) + 2)};
  }
  // The cast holds because Make was told to build a ProducingBuilding.
  ProducingBuilding& Farm() { return static_cast<ProducingBuilding&>(*_farm.Controller); }
  bool Forecast() { return w.Tasks().CheckRequireResourcesWithPrediction(*_shed); }

  ObjectsTest::ObjectWorld w{TasksTest::TaskWorld::Stage::Gameplay};
  // Declared before _farm, so it outlives the controller that was given its address.
  BaseStateAccess _access;
  ObjectsTest::Built<ResourceProviderState> _farm;
  TasksTest::TestTarget* _shed = nullptr;
};

TEST_F(ProducingBuildingForecastTest, AnOrderTheFarmCoversWithinTheWindowIsAccepted) {
  ASSERT_FALSE(Forecast()) << "three seconds to the next yield lie outside the window";
  // At about 30 frames a second, 50 frames take 1.67 s off the 3 s, which still leaves more than
  // the one-second window.
  w.Frame(50);  // about 1.3 s left
  EXPECT_FALSE(Forecast());
  w.Frame(20);  // about 0.67 s left
  EXPECT_LT(Farm().GetLastTime(), 1.0f);
  EXPECT_TRUE(Forecast());
  // A yield short of the cost does not carry the order.
  _shed->Cost[0].ResourceCount += 1;
  // The gap is now 3 while the yield stays 2, so being inside the window is not enough.
  EXPECT_FALSE(Forecast());
}

}  // namespace
}  // namespace StatesTest
