/*
 * Checks that scenes in a bundle can be found by name and loaded through the engine's scene
 * manager. SceneSource sits between the two: the engine asks it for a scene by name and it reads
 * from the AssetBundle it was built on. Loads are asynchronous, so a test starts one, steps the
 * engine and only then looks at the result; failures arrive as an error on the operation.
 */
#include <gtest/gtest.h>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/SceneSource.h"
#include "tests/platform/bundle/BundleTestSupport.h"
#include "tests/platform/core/EngineFixture.h"

using Bundle::AssetBundle;
using namespace BundleTest;

namespace {

struct SceneSourceTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    bundle = AssetBundle::OpenBytes(SampleWriter().ToBytes(), &error);
    ASSERT_TRUE(bundle) << error;
    source = std::make_unique<Bundle::SceneSource>(*bundle);
  }
  // Returns the finished operation whether it succeeded or not, so callers check HasError
  // themselves. It must still be pending before the engine is stepped and be done after two steps.
  Engine::AsyncOp LoadAndStep(const std::string& name) {
    auto op = fixture.engine->Scenes().LoadSceneAsync(name, Engine::LoadSceneMode::Additive, source.get());
    EXPECT_FALSE(op->IsDone());
    fixture.Step(2);
    EXPECT_TRUE(op->IsDone());
    return op;
  }
  EngineFixture fixture;
  // The source works on this bundle, so it is declared after it and destroyed before it.
  std::unique_ptr<AssetBundle> bundle;
  std::unique_ptr<Bundle::SceneSource> source;
};

}  // namespace

TEST_F(SceneSourceTest, NamesASceneByItsFileNameOrItsPathInAnyCase) {
  EXPECT_TRUE(source->Contains("level_0"));
  EXPECT_TRUE(source->Contains("LEVEL_1"));
  EXPECT_TRUE(source->Contains("assets/levels/0/level_0.json"));
  EXPECT_FALSE(source->Contains("level_2"));
  // A bare prefix of a scene's file name is no match.
  EXPECT_FALSE(source->Contains("level"));
  EXPECT_EQ(source->FindScenePath("Level_1"), "Assets/Levels/1/level_1.json");
}

TEST_F(SceneSourceTest, BundleScenesLoadThroughTheEngine) {
  auto op = LoadAndStep("level_0");
  EXPECT_FALSE(op->HasError()) << op->Error();
  EXPECT_TRUE(fixture.engine->Scenes().IsLoaded("level_0"));
  EXPECT_NE(fixture.World().FindByName("House"), nullptr);
}

TEST_F(SceneSourceTest, AMissingSceneOrAnUnloadedBundleEndsWithAnError) {
  auto missing = LoadAndStep("level_7");
  EXPECT_TRUE(missing->HasError());
  // The bundle object stays alive after Unload, so the source still has something to ask and must
  // report the failure.
  bundle->Unload();
  auto afterUnload = LoadAndStep("level_0");
  EXPECT_TRUE(afterUnload->HasError());
  EXPECT_FALSE(fixture.engine->Scenes().IsLoaded("level_0"));
  // Called directly, the source throws; through the engine the same failure becomes the
  // operation's error.
  EXPECT_THROW(source->Load("level_0"), Engine::SceneDataError);
}

TEST(SceneSourceDepth, ADownloadedSceneNestedTooDeeplyEndsWithAnErrorNamingIt) {
  // 5,000 levels of children, each in its own object and list.
  std::string scene = R"({"format": 1, "objects": [)";
  for (int i = 0; i < 5000; ++i) scene += R"({"name": "L", "children": [)";
  // Closes the 5,000 child lists and objects; the line after closes the outer list and object, so
  // the JSON is well-formed and only its depth is wrong.
  for (int i = 0; i < 5000; ++i) scene += "]}";
  scene += "]}";
  const std::string path = "Assets/Levels/9/level_9.json";
  std::string error;
  auto bundle = AssetBundle::OpenBytes(
      RawZip({{"manifest.json", Manifest(R"({")" + path + R"(": "scene"})", R"([")" + path + R"("])")}, {path, scene}}),
      &error);
  // Opening succeeds because the scene's contents are not parsed until it is loaded.
  ASSERT_TRUE(bundle) << error;
  Bundle::SceneSource source(*bundle);
  EngineFixture fixture;
  auto op = fixture.engine->Scenes().LoadSceneAsync("level_9", Engine::LoadSceneMode::Additive, &source);
  fixture.Step(2);
  ASSERT_TRUE(op->IsDone());
  EXPECT_NE(op->Error().find(path), std::string::npos) << op->Error();
  EXPECT_NE(op->Error().find("nested too deeply"), std::string::npos) << op->Error();
  EXPECT_FALSE(fixture.engine->Scenes().IsLoaded("level_9"));
}
