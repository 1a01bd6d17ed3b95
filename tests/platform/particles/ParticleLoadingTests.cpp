/*
 * Loads particle emitters from JSON templates and checks both the settings they end up with and
 * the errors for bad values. The fixture registers the component type and adds a texture;
 * Instantiate then wraps the given fields in a template file, loads it and builds it into the
 * world. A successful load is inspected through the ParticleSystem found under the effect's root,
 * a failed one through the message of the SceneDataError.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/PackagedData.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneDataError.h"
#include "platform/particles/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "tests/platform/particles/ParticleFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

using Particles::ParticleSystem;

namespace {
struct LoadFixture : ParticleFixture {
  FakeImageDecoder Decoder;
  // Declared after Decoder, which it is given, since members are built in order of declaration.
  // The engine comes from the base and exists before both.
  Render::SpriteLibrary Sprites{engine->PackagedData(), Decoder, engine->Log()};
  LoadFixture() {
    // Has to happen before the first Instantiate, because templates name the component only by its
    // type text.
    Particles::RegisterComponents(engine->Registry(), Sprites, engine->Time(), Random);
    Data->Add("art/spark.png", FakeImage("8 8 255 255 255 255"));
  }
  // An effect template with one emitter under its root; templates are read once, so each call
  // writes a file of its own.
  Engine::GameObject& Instantiate(const std::string& fields) {
    // The counter is raised before use, so the first template of a fixture is prefabs/burst1.json,
    // a name the error test relies on.
    const std::string path = "prefabs/burst" + std::to_string(++_templates) + ".json";
    // The fields go in as raw text, so the caller must pass a complete JSON object, braces
    // included.
    Data->AddText(path, R"({"name": "Burst", "children": [{"name": "Sparks", "components": [
                            {"type": "ParticleSystem", "fields": )" + fields + "}]}]}");
    auto prefab = engine->GetAssets().LoadPrefab(path);
    return engine->Builder().Instantiate(*prefab, &World().Create("Effects"), std::nullopt);
  }

 private:
  int _templates = 0;
};
}  // namespace

TEST(ParticleLoading, AnAuthoredEmitterLoadsWithItsFields) {
  LoadFixture f;
  auto& effect = f.Instantiate(R"({"rate": 4, "bursts": [{"time": 0, "count": 12}, {"time": 0.5, "count": 3}],
      "lifetime": [0.5, 1], "speed": -2, "size": 0.25, "color": [1, 0.5, 0, 1], "endColor": [1, 1, 1, 0],
      "maxParticles": 20, "emission": false, "sprite": {"texture": "art/spark.png"}})");
  auto* system = effect.GetInChildren<ParticleSystem>();
  ASSERT_NE(system, nullptr);
  const auto& s = system->Settings();
  EXPECT_EQ(s.RatePerSecond, 4);
  EXPECT_EQ(s.Bursts, (std::vector<Particles::ParticleBurst>{{0, 12}, {0.5f, 3}}));
  EXPECT_EQ(s.LifetimeSeconds, (Particles::FloatRange{0.5f, 1}));
  // A single number fills both ends of a range, so -2 becomes {-2, -2}. Speed may be negative,
  // unlike rate and lifetime.
  EXPECT_EQ(s.Speed, (Particles::FloatRange{-2, -2}));
  EXPECT_EQ(s.Size, (Particles::FloatRange{0.25f, 0.25f}));
  EXPECT_EQ(s.StartColor, (Engine::Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(s.EndColor, (Engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(s.MaxParticles, 20);
  EXPECT_FALSE(system->IsEmissionEnabled());
  // With "emission" set to false the emitter must not start by itself on being loaded.
  EXPECT_FALSE(system->IsPlaying());
  ASSERT_NE(system->GetSprite(), nullptr);
  // No shape was given in these fields, so this is the default.
  EXPECT_EQ(system->Shape(), Particles::EmitterShape::Point);

  auto& ring = f.Instantiate(R"({"shape": "donut", "radius": 2.5})");
  EXPECT_EQ(ring.GetInChildren<ParticleSystem>()->Shape(), Particles::EmitterShape::Donut);
  EXPECT_EQ(ring.GetInChildren<ParticleSystem>()->Radius(), 2.5f);
  EXPECT_EQ(f.Instantiate(R"({"shape": "circle"})").GetInChildren<ParticleSystem>()->Shape(),
            Particles::EmitterShape::Circle);

  // The end colour follows the colour when it is not authored; the rest keeps its defaults.
  auto& plain = f.Instantiate(R"({"color": [0, 1, 0, 1]})");
  const auto& d = plain.GetInChildren<ParticleSystem>()->Settings();
  EXPECT_EQ(d.EndColor, (Engine::Color{0, 1, 0, 1}));
  // Compared with freshly made settings instead of literals, so the test still holds when a
  // default is changed.
  EXPECT_EQ(d.RatePerSecond, Particles::EmitterSettings{}.RatePerSecond);
  EXPECT_EQ(d.MaxParticles, Particles::EmitterSettings{}.MaxParticles);
  EXPECT_TRUE(plain.GetInChildren<ParticleSystem>()->IsEmissionEnabled());
}

TEST(ParticleLoading, NegativeOrMalformedCountsAndTimesAreErrorsNamingTheTemplateAndField) {
  struct Case {
    const char* Fields;
    const char* Message;
  };
  // Messages are matched as parts of the full text. Burst indexes count from zero: in the case
  // with two bursts the second one is bad, so the error names [1]. A range such as [2, 1] has no
  // negative value but fails for its order.
  const Case cases[] = {
      {R"({"rate": -1})", R"(field "rate": must not be negative)"},
      {R"({"lifetime": -0.5})", R"(field "lifetime": must not be negative)"},
      {R"({"lifetime": [-1, 2]})", R"(field "lifetime": must not be negative)"},
      {R"({"lifetime": [2, 1]})", R"(field "lifetime": the smallest value comes first)"},
      {R"({"lifetime": "long"})", R"(field "lifetime": expected a number or [min, max])"},
      {R"({"maxParticles": -3})", R"(field "maxParticles": must not be negative)"},
      {R"({"bursts": [{"time": 0, "count": 2}, {"time": 0, "count": -2}]})",
       R"(field "bursts"[1] field "count": must not be negative)"},
      {R"({"bursts": [{"time": -1, "count": 2}]})", R"(field "bursts"[0] field "time": must not be negative)"},
      {R"({"shape": "donut", "radius": -1})", R"(field "radius": must not be negative)"},
      {R"({"shape": "ring"})", R"(field "shape": expected)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Fields);
    // A fresh fixture for each case restarts the template counter, so the path is burst1.json each
    // time, and leaves no objects from the case before.
    LoadFixture f;
    try {
      f.Instantiate(c.Fields);
      // Reached only when nothing was thrown. It records the failure without ending the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const Engine::SceneDataError& e) {
      const std::string message = e.what();
      // The author of a template needs the file, the object in it and the field to find the
      // mistake, so all three must be in the message.
      EXPECT_NE(message.find("prefabs/burst1.json"), std::string::npos) << message;
      EXPECT_NE(message.find("Sparks"), std::string::npos) << message;
      EXPECT_NE(message.find(c.Message), std::string::npos) << message;
    }
    // A failed load must not leave a half-built effect in the world.
    EXPECT_EQ(f.World().FindByName("Burst(Clone)", true), nullptr);
  }
}
