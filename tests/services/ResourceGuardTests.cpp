/*
 * Checks that ResourceGuard keeps objects of different types alive through shared pointers, skips
 * nulls and repeats, and lets go by address. It also checks that adding it to an object detaches
 * that object from its parent and moves it to the persistent scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/platform/core/EngineFixture.h"

namespace {

using Game::Managers::ResourceGuard::ResourceGuard;

TEST(ResourceGuard, HoldsEachObjectOnceAndDropsItOnRequest) {
  ResourceGuard guard;
  auto bundle = std::make_shared<int>(1);
  auto atlas = std::make_shared<std::string>("atlas");
  guard.AddReference(bundle);
  guard.AddReference(atlas);
  guard.AddReference(bundle);
  guard.AddReference(nullptr);
  ASSERT_EQ(guard.ReferencedObjects.size(), 2u);
  EXPECT_EQ(guard.ReferencedObjects[0].get(), bundle.get());
  EXPECT_EQ(guard.ReferencedObjects[1].get(), atlas.get());

  std::weak_ptr<int> watch = bundle;
  bundle.reset();
  EXPECT_FALSE(watch.expired()) << "the guard keeps it loaded";

  auto stranger = std::make_shared<int>(2);
  guard.RemoveReference(stranger.get());
  EXPECT_EQ(guard.ReferencedObjects.size(), 2u);
  // The temporary from lock() keeps the object alive during the call and dies at the end of this
  // statement, so expired() can be true only from the next statement on.
  guard.RemoveReference(watch.lock().get());
  ASSERT_EQ(guard.ReferencedObjects.size(), 1u);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(guard.ReferencedObjects[0].get(), atlas.get());
}

TEST(ResourceGuard, ItsObjectLeavesItsParentAndOutlivesEveryScene) {
  EngineFixture world;
  auto& parent = world.World().Create("Parent");
  auto& holder = world.World().Create("ResourceGuard", &parent);
  holder.Add<ResourceGuard>();
  EXPECT_EQ(holder.Parent(), nullptr);
  EXPECT_EQ(holder.Scene(), Engine::World::PersistentScene);
  // Removing the former parent's scene would take the holder with it, had it stayed there.
  world.World().RemoveScene(parent.Scene());
  world.Step();
  EXPECT_NE(world.World().FindByName("ResourceGuard"), nullptr);
}

}  // namespace
