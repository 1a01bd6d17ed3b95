// Level 2 as it ships: its decorations in the level's depth order, and its spring, whose goal sets
// off the wave, the portal and the reviving plant; decorations the level cannot build are reported
// and left out while the level goes on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "objects/Environment/ParticleWave.h"
#include "objects/Environment/Plant.h"
#include "objects/Environment/PortalZone.h"
#include "objects/Environment/Pterodactyl.h"
#include "objects/Environment/RevivingPlant.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/rules/LevelWorld.h"

namespace DecorTest {
namespace {

using Game::Entities::Environment::ParticleWave;
using Game::Entities::Environment::Plant;
using Game::Entities::Environment::PortalZone;
using Game::Entities::Environment::Pterodactyl;
using Game::Entities::Environment::RevivingPlant;

// Drawn, so that the atlas sprites the plants sway are bound.
RulesTest::LevelWorldOptions Drawn() {
  RulesTest::LevelWorldOptions options;
  options.WithDrawing = true;
  return options;
}

struct LevelTwo : ::testing::Test {
  RulesTest::LevelWorld world{Drawn()};
  void SetUp() override {
    world.EnterGameplay(2);
    if (HasFatalFailure()) return;
    world.Game->Clock->SetRealTimePerFrame(1.0 / 30.0);
  }
  Engine::GameObject* Find(const char* name) { return world.Game->engine->GetWorld().FindByName(name, true); }
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const auto& entry : world.Game->Log->Entries())
      if (entry.Level != Engine::LogLevel::Info && entry.Text.find("already setted") == std::string::npos)
        out.push_back(entry.Text);
    return out;
  }
};

TEST_F(LevelTwo, ItsSpringSetsOffTheWaveThePortalAndTheRevivingPlantAndTheDecorationsLive) {
  auto* wave = Find("Wave")->Get<ParticleWave>();
  auto* plantObject = Find("RevivingPlant");
  ASSERT_NE(wave, nullptr);
  ASSERT_NE(plantObject, nullptr);
  auto* reviving = plantObject->Get<RevivingPlant>();
  ASSERT_NE(reviving, nullptr);
  Engine::Handle<Engine::GameObject> portal(Find("Portal"));
  ASSERT_NE(portal->Get<PortalZone>(), nullptr);
  // The plants sway on their own materials, standing in the level's depth order.
  auto* plant = Find("Plant_1")->Get<Plant>();
  ASSERT_NE(plant, nullptr);
  world.Step(3);
  ASSERT_FALSE(plant->IsNull());
  const float skew = plant->GetMaterial()->GetFloat("_Skew");
  world.Step(3);
  EXPECT_NE(plant->GetMaterial()->GetFloat("_Skew"), skew);
  EXPECT_FLOAT_EQ(plant->GetGameObject().Position().z, 3.6f - 20 * 5);
  auto* pterodactyl = Find("Pterodactyl")->Get<Pterodactyl>();
  ASSERT_NE(pterodactyl, nullptr);
  // Its figure is tinted by a fog material of its own.
  const auto& fog = pterodactyl->GetGameObject().Get<Render::SpriteRenderer>()->Materials().Shared();
  ASSERT_NE(fog, nullptr);
  EXPECT_EQ(fog->GetFloat("_EnableFogColor"), 1);
  EXPECT_EQ(fog->GetColor("_Color"), (Engine::Color{0.85f, 0.8f, 1, 1}));

  // The spring's goal comes three seconds of real time after the level starts.
  EXPECT_EQ(reviving->ShownStage(), 0);
  EXPECT_FALSE(wave->InternalParticles().front()->IsPlaying());
  EXPECT_FALSE(portal->Get<PortalZone>()->IsStarted());
  world.Step(90);
  EXPECT_TRUE(wave->InternalParticles().front()->IsPlaying());
  ASSERT_TRUE(portal.IsAlive());
  EXPECT_TRUE(portal->Get<PortalZone>()->IsStarted());
  // The plant is 3.4 units from the spring: the wave reaches it in about 1.2 s, its revival takes 1.5 s.
  world.Step(30);
  EXPECT_EQ(reviving->ShownStage(), 1);
  world.Step(60);
  EXPECT_EQ(reviving->ShownStage(), 2);
  EXPECT_FALSE(portal.IsAlive()) << "the portal's 2.5 s are over";
  // Meanwhile the pterodactyl has set off at least once, and the level goes on.
  world.Step(300);
  EXPECT_EQ(world.State(), RulesTest::LevelWorld::GameState::Gameplay);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(LevelTwo, APortalZoneWithoutTimeOrAPlantWithoutItsStagesIsReportedAndLeftOut) {
  auto& engine = *world.Game->engine;
  const char* templates[] = {
      R"({"root": {"name": "BadPortal", "context": {"installers": ["PortalZoneInstaller"]},
          "components": [{"type": "PortalZone", "fields": {"Timer": 0}}, {"type": "SpriteRenderer"}]}})",
      R"({"root": {"name": "BadPlant", "context": {"installers": ["MapEntityInstaller"]},
          "components": [{"type": "RevivingPlant"}], "children": [{"name": "Withered"}, {"name": "Revived"}]}})",
  };
  for (const char* text : templates)
    engine.Builder().Instantiate(Engine::ParsePrefabData(nlohmann::json::parse(text), "tests/objects/bad"),
                                 Find("Level"), Engine::Vec3{0, 0, 0});
  world.Step(2);
  EXPECT_EQ(Problems(), (std::vector<std::string>{
                            "PortalZoneInstaller: the object Level/BadPortal(Clone) is a portal zone whose Timer is not "
                            "above 0; it is not built",
                            "MapEntityInstaller: the object Level/BadPlant(Clone) is a reviving plant with 2 stage(s) "
                            "below it, fewer than three; it is not built"}));
  EXPECT_EQ(Find("BadPortal(Clone)")->Get<PortalZone>(), nullptr);
  EXPECT_EQ(Find("BadPlant(Clone)")->Get<RevivingPlant>(), nullptr);
  world.Step(30);
  EXPECT_EQ(world.State(), RulesTest::LevelWorld::GameState::Gameplay);
}

}  // namespace
}  // namespace DecorTest
