// Scene and template data nested as deep as a hostile or broken file makes it: refused by name from
// every source, never a crash; data within the bound keeps every level.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {

// An object whose children nest `levels` deep, each named by its level.
std::string Chain(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

std::string SceneOf(const std::string& objects) { return R"({"format": 1, "objects": [)" + objects + "]}"; }

std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

}  // namespace

TEST(SceneData, DeepDataIsRefusedNamingItsSourceWhateverTheSource) {
  struct Case {
    const char* Label;
    const char* Path;  // in the packaged data
    std::string Text;
  };
  const Case cases[] = {
      {"a scene of children 100,000 deep", "scenes/deep.json", SceneOf(Chain(100000))},
      {"a scene whose field is nested 100,000 deep", "scenes/deepfield.json",
       SceneOf(R"({"name": "A", "components": [{"type": "Label", "fields": {"text": )" + Arrays(100000) + "}}]}")},
      {"a scene whose context is nested 100,000 deep", "scenes/deepcontext.json",
       R"({"format": 1, "context": )" + Arrays(100000) + "}"},
      {"a template of children 100,000 deep", "prefabs/deep.json", Chain(100000)},
  };
  EngineFixture f;
  for (const auto& c : cases) f.Data->AddText(c.Path, c.Text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    std::string error;
    const std::string path = c.Path;
    if (path.rfind("scenes/", 0) == 0) {
      const std::string name = path.substr(7, path.size() - 12);
      auto op = f.engine->Scenes().LoadSceneAsync(name, LoadSceneMode::Additive);
      f.Step();
      ASSERT_TRUE(op->IsDone());
      EXPECT_FALSE(f.engine->Scenes().IsLoaded(name));
      error = op->Error();
    } else {
      try {
        f.engine->GetAssets().LoadPrefab(path);
      } catch (const SceneDataError& e) {
        error = e.what();
      }
    }
    EXPECT_NE(error.find(path + ": nested too deeply"), std::string::npos) << error;
  }
  EXPECT_EQ(f.World().FindByName("L0"), nullptr);
}

TEST(SceneData, TheDepthBoundIsTheSameForEverySourceAndCountsBrackets) {
  // The scene's own object is level 1, so a context of arrays nested MaxDepth - 1 deep just fits.
  const std::string fits = R"({"format": 1, "context": )" + Arrays(SceneData::MaxDepth - 1) + "}";
  const std::string over = R"({"format": 1, "context": )" + Arrays(SceneData::MaxDepth) + "}";
  EXPECT_NO_THROW(ParseSceneText(fits, "fits.json"));
  EXPECT_THROW(ParseSceneText(over, "over.json"), SceneDataError);
  EXPECT_NO_THROW(ParseSceneText(over, "over.json", SceneData::MaxDepth + 1));
}

TEST(SceneData, AChainWithinTheBoundKeepsEveryLevelInOrder) {
  // Two brackets per level below the scene's object and its list.
  const int levels = (SceneData::MaxDepth - 2) / 2;
  SceneData scene = ParseSceneText(SceneOf(Chain(levels)), "chain.json");
  ASSERT_EQ(scene.Objects.size(), 1u);
  const ObjectData* object = &scene.Objects[0];
  for (int i = 0; i < levels; ++i) {
    ASSERT_EQ(object->Name, "L" + std::to_string(i));
    if (i + 1 < levels) {
      ASSERT_EQ(object->Children.size(), 1u) << "level " << i;
      object = &object->Children[0];
    }
  }
  EXPECT_TRUE(object->Children.empty());
}
