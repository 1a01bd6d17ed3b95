#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"

using namespace Engine;

namespace {
struct Recorder : Component {
  std::vector<std::string>* Events = nullptr;
  std::string Label;
  void Note(const std::string& e) {
    if (Events) Events->push_back(Label + ":" + e);
  }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnStart() override { Note("start"); }
  void Update() override { Note("update"); }
  void OnDestroyed() override { Note("destroyed"); }
};
struct IThing {
  virtual ~IThing() = default;
};
struct Thing : Component, IThing {};
}  // namespace

TEST(World, HandleGoesNullOnlyAtTheEndOfTheFrameOfDestroy) {
  EngineFixture f;
  GameObject& o = f.World().Create("a");
  Handle<GameObject> h(&o);
  f.World().Destroy(o);
  f.World().Destroy(o);  // twice does nothing
  EXPECT_TRUE(h.IsAlive());
  EXPECT_TRUE(o.IsDestroyRequested());
  EXPECT_EQ(o.Name(), "a");  // still usable
  f.Step();
  EXPECT_FALSE(h.IsAlive());
  // The slot is reused with a new generation: the stale handle stays null.
  GameObject& b = f.World().Create("b");
  EXPECT_FALSE(h.IsAlive());
  EXPECT_EQ(Handle<GameObject>(&b).Get(), &b);
  EXPECT_TRUE(h == Handle<GameObject>());  // a destroyed object equals none
}

TEST(World, LifecycleOrderStartNextFrameAndDestroyPreOrder) {
  std::vector<std::string> events;  // outlives the engine, whose teardown still calls hooks
  EngineFixture f;
  GameObject& parent = f.World().Create("p");
  auto& a = parent.Add<Recorder>();
  a.Events = &events;  // set after OnCreated ran: only later hooks are recorded
  a.Label = "a";
  GameObject& child = f.World().Create("c", &parent);
  auto& b = child.Add<Recorder>();
  b.Events = &events;
  b.Label = "b";
  EXPECT_TRUE(events.empty());
  f.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a:start", "b:start", "a:update", "b:update"}));
  events.clear();
  parent.SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"a:disabled", "b:disabled"}));
  events.clear();
  f.Step();
  EXPECT_TRUE(events.empty());  // inactive objects get no frame hooks
  parent.SetActive(true);
  f.World().Destroy(parent);
  f.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"a:enabled", "b:enabled", "a:destroyed", "b:destroyed"}));
}

TEST(World, ComponentsCreatedInactiveAwakeWhenFirstActivated) {
  std::vector<std::string> events;  // outlives the engine, whose teardown still calls hooks
  EngineFixture f;
  GameObject& o = f.World().Create("o");
  o.SetActive(false);
  auto& r = o.Add<Recorder>();
  r.Events = &events;
  r.Label = "r";
  f.Step();
  EXPECT_TRUE(events.empty());
  o.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r:created", "r:enabled"}));
  f.Step();
  EXPECT_EQ(events.back(), "r:update");
  EXPECT_EQ(events[2], "r:start");
}

TEST(World, FindsFollowEngineOrderAndInterfaces) {
  EngineFixture f;
  auto& w = f.World();
  GameObject& r1 = w.Create("r1");
  GameObject& c1 = w.Create("c1", &r1);
  GameObject& r2 = w.Create("r2");
  GameObject& keep = w.Create("keep");
  w.KeepAcrossScenes(keep);
  GameObject& c0 = w.Create("c0", &r1);
  c0.SetSiblingIndex(0);
  for (GameObject* o : {&keep, &r2, &c1, &c0}) o->Add<Thing>();
  std::vector<std::string> order;
  for (auto* t : w.FindAll<IThing>()) order.push_back(dynamic_cast<Thing*>(t)->GetGameObject().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"c0", "c1", "r2", "keep"}));
  r2.SetActive(false);
  EXPECT_EQ(w.FindAll<Thing>().size(), 3u);
  EXPECT_EQ(w.FindAll<Thing>(true).size(), 4u);
  EXPECT_EQ(r1.Find("c1"), &c1);
  EXPECT_EQ(w.FindByName("r2"), nullptr);
  EXPECT_EQ(w.FindByName("r2", true), &r2);
}

TEST(World, ReparentingKeepsWorldPlacementByDefault) {
  EngineFixture f;
  auto& w = f.World();
  GameObject& a = w.Create("a");
  a.SetLocalPosition({10, 0, 0});
  a.SetLocalScale({2, 2, 1});
  a.SetLocalRotation(Quat::FromZDegrees(90));
  GameObject& b = w.Create("b");
  b.SetPosition({10, 2, 0});
  b.SetParent(&a);
  Vec3 p = b.Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(b.LocalPosition().x, 1, 1e-4);  // (0,2) rotated back by 90 and halved
  EXPECT_NEAR(b.LossyScale().x, 1, 1e-4);
  b.SetParent(nullptr, false);
  EXPECT_NEAR(b.Position().x, 1, 1e-4);
  a.SetParent(&b);
  EXPECT_THROW(b.SetParent(&a), std::invalid_argument);  // no cycles
}

TEST(World, ATransformTellsItsObserverOnceUntilItsChangedFlagIsCleared) {
  struct Observer final : ITransformObserver {
    std::vector<std::string> Told;
    void OnTransformChanged(GameObject& object) override { Told.push_back(object.Name()); }
  };
  EngineFixture f;
  auto& w = f.World();
  GameObject& parent = w.Create("parent");
  GameObject& child = w.Create("child");
  child.SetParent(&parent);
  parent.ClearChangedFlag();
  child.ClearChangedFlag();
  Observer observer;
  parent.SetTransformObserver(&observer);
  child.SetTransformObserver(&observer);
  parent.SetPosition({1, 0, 0});
  parent.SetLocalScale({2, 2, 1});
  EXPECT_EQ(observer.Told, (std::vector<std::string>{"parent", "child"})) << "a move of the parent moves the child";
  parent.ClearChangedFlag();
  parent.SetLocalRotation(Quat::FromZDegrees(10));
  EXPECT_EQ(observer.Told, (std::vector<std::string>{"parent", "child", "parent"}));
  child.ClearChangedFlag();
  child.SetTransformObserver(nullptr);
  child.SetLocalPosition({0, 1, 0});
  EXPECT_EQ(observer.Told.size(), 3u);
  EXPECT_TRUE(child.ChangedFlag());
}

TEST(World, DelayedDestroyCountsScaledTime) {
  EngineFixture f;  // 0.1 s frames
  GameObject& o = f.World().Create("o");
  Handle<GameObject> h(&o);
  f.World().Destroy(o, 0.25f);
  f.Step(2);
  EXPECT_TRUE(h.IsAlive());
  f.Step();
  EXPECT_FALSE(h.IsAlive());
}

TEST(World, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Component {
    int Updates = 0;
    void Update() override { ++Updates; }
  };
  EngineFixture f;
  f.World().Create("t").Add<Thrower>();
  auto& c = f.World().Create("c").Add<Counter>();
  f.Step(2);
  EXPECT_EQ(c.Updates, 2);
  EXPECT_EQ(f.LogSink->Count("Update of t failed: boom"), 2);
}
