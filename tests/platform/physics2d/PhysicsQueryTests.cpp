/*
 * Asks a physics query which colliders lie under a point or circle and checks both the set and the
 * order of the hits. Hits are sorted by z, smallest first, and equal z falls back on creation
 * order. Colliders that are disabled or sit on inactive objects are left out, while a destroyed
 * object still counts until its frame is stepped. The last two tests build the colliders from
 * scene text, where the component types must be registered before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PhysicsQuery.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/RegisterComponents.h"
#include "tests/platform/core/EngineFixture.h"

using namespace Physics2D;

namespace {

class PhysicsQueryTest : public ::testing::Test {
 protected:
  // Makes a root object, so its local position is also its world position. The returned reference
  // lets a test change or destroy the object afterwards.
  Engine::GameObject& Box(const char* name, Engine::Vec3 at, Engine::Vec2 size = {1, 1}) {
    auto& object = f.World().Create(name);
    object.SetLocalPosition(at);
    object.Add<BoxCollider2D>().SetSize(size);
    return object;
  }
  // Keeps the order of the hits, so comparing the name lists checks the sorting as well as the
  // selection.
  std::vector<std::string> NamesOf(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> names;
    for (auto* h : hits) names.push_back(h->GetGameObject().Name());
    return names;
  }

  EngineFixture f;
  // Built from the world of the fixture above it, so it must stay declared after it.
  PhysicsQuery query{f.World()};
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(PhysicsQueryTest, HitsComeNearestFirstThenInCreationOrder) {
  Box("far", {0, 0, 5});
  Box("tieA", {0, 0, 1});
  Box("near", {0, 0, -3});
  Box("tieB", {0, 0, 1});
  // Its z of -9 would put it first of all, but its box is ten units away in x. Depth must not
  // bring in a collider that the point misses.
  Box("elsewhere", {10, 0, -9});
  EXPECT_EQ(NamesOf(query.QueryPoint({0.2f, 0.2f})), (Names{"near", "tieA", "tieB", "far"}));
}

TEST_F(PhysicsQueryTest, TieOrderIsCreationOrderNotHierarchyOrder) {
  auto& parent = Box("parent", {0, 0, 0});
  Box("sibling", {0, 0, 0});
  // Created last but found first in the hierarchy walk (it sits under the first root).
  auto& child = f.World().Create("child", &parent);
  child.Add<CircleCollider2D>();
  // All three share z 0, so creation order alone decides. A plain walk of the hierarchy would give
  // parent, child, sibling.
  EXPECT_EQ(NamesOf(query.QueryPoint({0, 0})), (Names{"parent", "sibling", "child"}));
}

TEST_F(PhysicsQueryTest, OnlyEnabledCollidersOnActiveObjectsCount) {
  Box("on", {0, 0, 0});
  Box("disabled", {0, 0, 0}).Get<BoxCollider2D>()->SetEnabled(false);
  Box("inactive", {0, 0, 0}).SetActive(false);
  auto& parent = f.World().Create("inactiveParent");
  parent.SetActive(false);
  // The child and its collider are both on. Only the parent's state takes it out, so activity has
  // to be checked up the hierarchy.
  f.World().Create("child", &parent).Add<BoxCollider2D>();
  EXPECT_EQ(NamesOf(query.QueryPoint({0, 0})), (Names{"on"}));
  EXPECT_EQ(NamesOf(query.QueryCircle({0, 0}, 1)), (Names{"on"}));
}

TEST_F(PhysicsQueryTest, CircleQueryFindsWhatThePointMisses) {
  Box("left", {-2, 0, 0});
  Box("right", {2, 0, 1});
  EXPECT_TRUE(query.QueryPoint({0, 0}).empty());
  // The unit boxes at -2 and 2 end at -1.5 and 1.5, so a radius of 1.4 stays 0.1 short of both.
  EXPECT_TRUE(query.QueryCircle({0, 0}, 1.4f).empty());
  EXPECT_EQ(NamesOf(query.QueryCircle({0, 0}, 1.5f)), (Names{"left", "right"}));  // touching counts
  // A negative radius finds nothing. It is not taken as its absolute value or as a point.
  EXPECT_TRUE(query.QueryCircle({0, 0}, -1).empty());
}

TEST_F(PhysicsQueryTest, AnObjectDestroyedThisFrameIsStillFoundUntilTheFrameEnds) {
  auto& doomed = Box("doomed", {0, 0, 0});
  // Destroy only marks the object for removal at the end of the frame, so a query made straight
  // afterwards still sees it.
  f.World().Destroy(doomed);
  EXPECT_EQ(query.QueryPoint({0, 0}).size(), 1u);
  f.Step();
  EXPECT_TRUE(query.QueryPoint({0, 0}).empty());
}

TEST_F(PhysicsQueryTest, CollidersLoadFromSceneData) {
  // The loader has to know the type names used in the JSON, so registration comes before the load.
  RegisterComponents(f.engine->Registry());
  f.Data->AddText("scenes/shapes.json", R"({"format": 1, "objects": [
    {"name": "box", "position": [1, 0, 0],
     "components": [{"type": "BoxCollider2D", "fields": {"offset": [1, 0], "size": [2, 4]}}]},
    {"name": "circle", "components": [{"type": "CircleCollider2D", "fields": {"radius": 3, "enabled": false}}]},
    {"name": "poly", "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1, 0], [0, 1]]}}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("shapes", Engine::LoadSceneMode::Additive);
  // The load is asynchronous and finishes during a step. Checking the operation before stepping
  // would be too early.
  f.Step();
  // Ends the test with the loader's message if the load failed, because the lookups below are
  // dereferenced without a check.
  ASSERT_FALSE(op->HasError()) << op->Error();
  auto* box = f.World().FindByName("box")->Get<BoxCollider2D>();
  // Position 1 plus offset 1 puts the centre at (2, 0). Half of the size 2 × 4 taken off gives the
  // corner (1, -2).
  EXPECT_EQ(box->WorldBounds(), (Engine::Rect{1, -2, 2, 4}));
  auto* circle = f.World().FindByName("circle")->Get<CircleCollider2D>();
  EXPECT_FALSE(circle->Enabled());
  EXPECT_FLOAT_EQ(circle->Radius(), 3);
  EXPECT_EQ(f.World().FindByName("poly")->Get<PolygonCollider2D>()->Points().size(), 3u);
}

TEST_F(PhysicsQueryTest, MalformedPolygonPointsNameTheField) {
  RegisterComponents(f.engine->Registry());
  // The second point has one number where two are needed. The whole load must report an error and
  // not quietly drop the point.
  f.Data->AddText("scenes/bad.json", R"({"format": 1, "objects": [
    {"name": "poly", "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [1]]}}]}]})");
  auto op = f.engine->Scenes().LoadSceneAsync("bad", Engine::LoadSceneMode::Additive);
  f.Step();
  ASSERT_TRUE(op->HasError());
  // Only the field's name is looked for, so the rest of the message may be reworded freely.
  EXPECT_NE(op->Error().find("points"), std::string::npos) << op->Error();
}
