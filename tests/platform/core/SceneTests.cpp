/*
 * Loads scenes and a prefab from JSON text held by the fixture and checks what reaches the world.
 * Each test builds its own engine, registers Label so that the type name in the JSON resolves, and
 * adds text under a path before asking for it. A scene load hands back an operation at once, while
 * its objects, errors and callbacks are looked at after a Step. The prefab path needs no step:
 * loading and instantiating give their results directly.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {
struct Label : Component {
  std::string Text;
  GameObject* Target = nullptr;
  // Recorded inside OnCreated, because reading Target after the load could not tell whether it was
  // set before or after that call.
  bool SawTargetOnCreate = false;
  void OnCreated() override { SawTargetOnCreate = Target != nullptr; }
};

// Title refers to id 2, an object declared after it, so the reference cannot be resolved by
// reading the text once from top to bottom. That object is also inactive.
const char* kMenu = R"({"format": 1, "objects": [
  {"name": "Root", "id": 1, "children": [
     {"name": "Title", "components": [{"type": "Label", "fields": {"text": "Hi", "target": {"ref": 2}}}]},
     {"name": "Hidden", "id": 2, "active": false}
  ]}]})";

void RegisterLabel(ComponentRegistry& r) {
  r.Register<Label>("Label", [](Label& l, const FieldReader& f) {
    l.Text = f.String("text");
    l.Target = f.ObjectRef("target");
  });
}
}  // namespace

TEST(Scenes, ALoadNeverCompletesInsideItsCallAndCallbacksRunInTheAsyncStep) {
  EngineFixture f;
  RegisterLabel(f.engine->Registry());
  f.Data->AddText("scenes/menu.json", kMenu);
  auto op = f.engine->Scenes().LoadSceneAsync("menu", LoadSceneMode::Additive);
  bool called = false;
  op->OnCompleted([&](AsyncOperation&) { called = true; });
  EXPECT_FALSE(op->IsDone());
  f.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(called);
  auto* title = f.World().FindByName("Title");
  ASSERT_NE(title, nullptr);
  auto* label = title->Get<Label>();
  EXPECT_EQ(label->Text, "Hi");
  // Hidden is inactive, so the search has to be told to include inactive objects.
  EXPECT_EQ(label->Target, f.World().FindByName("Hidden", true));
  EXPECT_TRUE(label->SawTargetOnCreate);  // fields load before OnCreated
}

TEST(Scenes, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  EngineFixture f;
  RegisterLabel(f.engine->Registry());
  f.Data->AddText("scenes/a.json", R"({"format": 1, "objects": [{"name": "A"}]})");
  f.Data->AddText("scenes/b.json", R"({"format": 1, "objects": [{"name": "B"}]})");
  f.engine->Scenes().LoadSceneAsync("a", LoadSceneMode::Single);
  f.Step();
  f.World().KeepAcrossScenes(f.World().Create("Kept"));
  // The returned operation is dropped here, and the load must still finish in the next step.
  f.engine->Scenes().LoadSceneAsync("b", LoadSceneMode::Single);
  f.Step();
  EXPECT_EQ(f.World().FindByName("A"), nullptr);
  EXPECT_NE(f.World().FindByName("B"), nullptr);
  EXPECT_NE(f.World().FindByName("Kept"), nullptr);
  EXPECT_FALSE(f.engine->Scenes().IsLoaded("a"));
}

TEST(Scenes, MissingOrBrokenScenesEndWithAnErrorNamingTheProblem) {
  EngineFixture f;
  RegisterLabel(f.engine->Registry());
  f.Data->AddText("scenes/bad.json", R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  // No object in this scene has id 9, so the target cannot be resolved.
  f.Data->AddText("scenes/badref.json",
                  R"({"format": 1, "objects": [{"name": "Y", "components": [{"type": "Label", "fields": {"target": {"ref": 9}}}]}]})");
  auto missing = f.engine->Scenes().LoadSceneAsync("nowhere", LoadSceneMode::Additive);
  auto bad = f.engine->Scenes().LoadSceneAsync("bad", LoadSceneMode::Additive);
  auto badRef = f.engine->Scenes().LoadSceneAsync("badref", LoadSceneMode::Additive);
  f.Step();
  EXPECT_TRUE(missing->IsDone() && missing->HasError());
  EXPECT_NE(bad->Error().find("unknown component type \"Nope\""), std::string::npos) << bad->Error();
  EXPECT_NE(badRef->Error().find("Y [Label] field \"target\""), std::string::npos) << badRef->Error();
  EXPECT_FALSE(f.engine->Scenes().IsLoaded("bad"));
  // X is well formed apart from its component, yet a failed load must leave none of its objects
  // behind.
  EXPECT_EQ(f.World().FindByName("X"), nullptr);
}

TEST(Scenes, InstantiateNamesTheCopyAndPlacesItUnderItsParent) {
  EngineFixture f;
  RegisterLabel(f.engine->Registry());
  f.Data->AddText("prefabs/item.json", R"({"name": "Item", "rotation": 45, "components": [{"type": "Label", "fields": {"text": "x"}}]})");
  GameObject& parent = f.World().Create("Pool");
  // The letter case differs from the path the text was added under, and the prefab must still be
  // found.
  auto prefab = f.engine->GetAssets().LoadPrefab("Prefabs/Item.json");
  GameObject& copy = f.engine->Builder().Instantiate(*prefab, &parent, Vec3{1, 2, 0});
  EXPECT_EQ(copy.Name(), "Item(Clone)");
  EXPECT_EQ(copy.Parent(), &parent);
  // The prefab text has a rotation of 45, but the copy does not take it over: no rotation was
  // passed to Instantiate, and identity is expected.
  EXPECT_EQ(copy.LocalRotation(), Quat::Identity());
  EXPECT_NEAR(copy.Position().y, 2, 1e-5);
  EXPECT_EQ(copy.Get<Label>()->Text, "x");
  // A missing prefab throws from the call itself, unlike a missing scene, which reports through
  // its operation.
  EXPECT_THROW(f.engine->GetAssets().LoadPrefab("prefabs/none.json"), SceneDataError);
}
