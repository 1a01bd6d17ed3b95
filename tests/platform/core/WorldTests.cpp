#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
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

// Notes, as it is destroyed, what its parent's children and the scene's roots are at that moment.
struct SiblingWatcher : Component {
  std::vector<std::string>* Seen = nullptr;
  void OnDestroyed() override {
    auto& o = GetGameObject();
    std::string line = o.Name() + ":";
    for (auto* c : o.Parent() ? o.Parent()->Children() : GetWorld().GetRootObjects(o.Scene()))
      line += " " + c->Name() + "@" + std::to_string(c->SiblingIndex());
    Seen->push_back(line);
  }
};

using Strings = std::vector<std::string>;

Strings Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->Name());
  return out;
}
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

namespace {
// Runs `hook` when its object is disabled: a change of active flags started inside another.
struct OnDisable : Component {
  std::function<void()> Hook;
  void OnDisabled() override {
    if (Hook) Hook();
  }
};
}  // namespace

TEST(World, ActiveChangesNestThrowAndHappenUnderInactiveParents) {
  std::vector<std::string> events;  // outlives the engine, whose teardown still calls hooks
  EngineFixture f;
  auto& w = f.World();
  GameObject& a = w.Create("a");
  GameObject& aChild = w.Create("aChild", &a);
  GameObject& b = w.Create("b");
  GameObject& bChild = w.Create("bChild", &b);
  for (auto [object, label] : {std::pair{&aChild, "a"}, std::pair{&b, "b"}, std::pair{&bChild, "bc"}}) {
    auto& r = object->Add<Recorder>();
    r.Events = &events;
    r.Label = label;
  }
  // Disabling a turns b off from inside a's change; a's own change then goes on with its child.
  auto& hook = a.Add<OnDisable>();
  auto& thrower = bChild.Add<OnDisable>();
  hook.Hook = [&] { b.SetActive(false); };
  f.Step();
  events.clear();
  a.SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"b:disabled", "bc:disabled", "a:disabled"}));
  EXPECT_FALSE(bChild.ActiveInHierarchy());
  // A hook that throws ends its change; the next changes are whole.
  hook.Hook = nullptr;
  b.SetActive(true);
  thrower.Hook = [] { throw std::runtime_error("hook failed"); };
  events.clear();
  EXPECT_THROW(b.SetActive(false), std::runtime_error);
  EXPECT_FALSE(bChild.ActiveInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"b:disabled", "bc:disabled"}));
  thrower.Hook = nullptr;
  events.clear();

  // Under an inactive parent only the own flag moves; the parent's activation then wakes both.
  aChild.SetActive(false);
  aChild.SetActive(true);
  b.SetParent(&a, false);
  b.SetActive(true);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(b.ActiveInHierarchy());
  a.SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a:enabled", "b:enabled", "bc:enabled"}));
  EXPECT_TRUE(bChild.ActiveInHierarchy());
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

// A component kept from starting waits through frames in which nothing changes, then starts in the
// frame after whatever makes it ready, each way it can become ready.
TEST(World, AWaitingComponentStartsTheFrameAfterItBecomesReady) {
  struct Case {
    const char* Label;
    std::function<void(GameObject& holder, GameObject& shelf, Recorder& r)> Hold, Release;
  };
  const Case cases[] = {
      {"its object activated", [](GameObject& o, GameObject&, Recorder&) { o.SetActive(false); },
       [](GameObject& o, GameObject&, Recorder&) { o.SetActive(true); }},
      {"its parent activated", [](GameObject&, GameObject& shelf, Recorder&) { shelf.SetActive(false); },
       [](GameObject&, GameObject& shelf, Recorder&) { shelf.SetActive(true); }},
      {"itself enabled", [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(false); },
       [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(true); }},
      {"moved out from under an inactive parent", [](GameObject&, GameObject& shelf, Recorder&) { shelf.SetActive(false); },
       [](GameObject& o, GameObject&, Recorder&) { o.SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    std::vector<std::string> events;  // outlives the engine, whose teardown still calls hooks
    EngineFixture f;
    GameObject& shelf = f.World().Create("shelf");
    GameObject& o = f.World().Create("o", &shelf);
    auto& r = o.Add<Recorder>();
    c.Hold(o, shelf, r);
    r.Events = &events;
    r.Label = "r";
    f.Step(3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:start"), 0);
    c.Release(o, shelf, r);
    f.Step();
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:start"), 1);
    f.Step(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "r:start"), 1) << "once only";
  }
}

// Components added every frame (effects, floating texts) start on their own; the ones waiting from
// before still start the frame after they come on, and a freed one is never started.
TEST(World, WaitingComponentsStartWhenReadyWhileOthersComeEveryFrame) {
  struct Spawner : Component {
    std::vector<std::string>* Events = nullptr;
    void OnStart() override {
      auto& made = GetGameObject().Add<Recorder>();
      made.Events = Events;
      made.Label = "made";
    }
  };
  std::vector<std::string> events;
  EngineFixture f;
  auto& w = f.World();
  GameObject& shelf = w.Create("shelf");
  shelf.SetActive(false);
  auto& waiting = w.Create("waiting", &shelf).Add<Recorder>();
  waiting.Events = &events;
  waiting.Label = "waiting";
  GameObject& freed = w.Create("freed", &shelf);
  auto& gone = freed.Add<Recorder>();
  gone.Events = &events;
  gone.Label = "gone";
  auto count = [&](const std::string& e) { return std::count(events.begin(), events.end(), e); };
  for (int frame = 0; frame < 6; ++frame) {
    auto& fresh = w.Create("fresh" + std::to_string(frame)).Add<Recorder>();
    fresh.Events = &events;
    fresh.Label = "fresh" + std::to_string(frame);
    if (frame == 1) w.Destroy(freed);
    if (frame == 2) w.Create("spawner").Add<Spawner>().Events = &events;
    if (frame == 4) shelf.SetActive(true);
    f.Step();
    EXPECT_EQ(count("fresh" + std::to_string(frame) + ":start"), 1) << "frame " << frame;
    EXPECT_EQ(count("waiting:start"), frame >= 4 ? 1 : 0) << "frame " << frame;
    EXPECT_EQ(count("made:start"), frame >= 3 ? 1 : 0) << "frame " << frame;
  }
  EXPECT_EQ(count("gone:start"), 0);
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

// World placements are kept between reads: each change above an object, read in between, must
// show in it at once, exactly as the chain of local placements works it out.
TEST(World, WorldPlacementFollowsEveryChangeAboveItBetweenReads) {
  EngineFixture f;
  auto& w = f.World();
  GameObject& root = w.Create("root");
  GameObject& mid = w.Create("mid", &root);
  GameObject& leaf = w.Create("leaf", &mid);
  GameObject& other = w.Create("other");
  leaf.SetLocalPosition({1, 0, 0});
  struct Case {
    const char* Name;
    std::function<void()> Change;
  };
  const Case cases[] = {
      {"root moved", [&] { root.SetLocalPosition({5, 1, 0}); }},
      {"mid turned", [&] { mid.SetLocalRotation(Quat::FromZDegrees(90)); }},
      {"root scaled", [&] { root.SetLocalScale({2, 3, 1}); }},
      {"root turned", [&] { root.SetRotation(Quat::FromZDegrees(30)); }},
      {"mid placed in the world", [&] { mid.SetPosition({-2, 4, 1}); }},
      {"leaf moved itself", [&] { leaf.SetLocalPosition({0, 2, 0}); }},
      {"other moved", [&] { other.SetLocalPosition({7, 7, 0}); other.SetLocalScale({0.5f, 0.5f, 1}); }},
      {"mid under other, placement kept", [&] { mid.SetParent(&other); }},
      {"mid under root, local kept", [&] { mid.SetParent(&root, false); }},
      {"leaf to the top", [&] { leaf.SetParent(nullptr, false); }},
  };
  // Rotation and scale from the locals down the chain; the position from the parent's point mapping.
  auto expectPlaced = [](const GameObject& o, const char* name) {
    std::vector<const GameObject*> chain;
    for (const GameObject* p = &o; p; p = p->Parent()) chain.insert(chain.begin(), p);
    Quat rotation = chain[0]->LocalRotation();
    Vec3 scale = chain[0]->LocalScale();
    for (size_t i = 1; i < chain.size(); ++i) {
      rotation = rotation * chain[i]->LocalRotation();
      scale = Scale(scale, chain[i]->LocalScale());
    }
    Vec3 position = o.Parent() ? o.Parent()->TransformPoint(o.LocalPosition()) : o.LocalPosition();
    EXPECT_EQ(o.Position(), position) << name << ": " << o.Name();
    EXPECT_EQ(o.Rotation(), rotation) << name << ": " << o.Name();
    EXPECT_EQ(o.LossyScale(), scale) << name << ": " << o.Name();
  };
  for (const auto& k : cases) {
    for (auto* o : {&root, &mid, &leaf, &other}) expectPlaced(*o, "before");
    k.Change();
    for (auto* o : {&leaf, &mid, &root, &other}) expectPlaced(*o, k.Name);
  }
}

// Frees take an object out of its siblings without a search; what is read between them, by hooks or
// by anyone after, must still be exact and in order.
TEST(World, SiblingOrderStaysExactThroughFreesMovesAndReadsBetweenThem) {
  std::vector<std::string> seen;
  EngineFixture f;
  auto& w = f.World();
  GameObject& p = w.Create("p");
  std::vector<GameObject*> c;
  for (int i = 0; i < 10; ++i) c.push_back(&w.Create("c" + std::to_string(i), &p));
  std::vector<GameObject*> r{&p};
  for (int i = 1; i < 5; ++i) r.push_back(&w.Create("r" + std::to_string(i)));
  for (auto* o : {c[3], c[8], r[3]}) o->Add<SiblingWatcher>().Seen = &seen;
  for (auto* o : {c[1], c[3], c[4], c[8], r[1], r[3]}) w.Destroy(*o);
  f.Step();
  // Each hook sees those freed before it gone, itself and those after it still there.
  EXPECT_EQ(seen, (std::vector<std::string>{"c3: c0@0 c2@1 c3@2 c4@3 c5@4 c6@5 c7@6 c8@7 c9@8",
                                            "c8: c0@0 c2@1 c5@2 c6@3 c7@4 c8@5 c9@6",
                                            "r3: p@0 r2@1 r3@2 r4@3"}));
  auto childNames = [&p] {
    std::vector<std::string> out;
    for (int i = 0; i < p.ChildCount(); ++i) {
      EXPECT_EQ(p.GetChild(i)->SiblingIndex(), i);
      out.push_back(p.GetChild(i)->Name());
    }
    EXPECT_EQ(out, Names(p.Children()));
    return out;
  };
  EXPECT_EQ(childNames(), (Strings{"c0", "c2", "c5", "c6", "c7", "c9"}));
  EXPECT_EQ(Names(w.GetRootObjects(p.Scene())), (Strings{"p", "r2", "r4"}));
  struct Case {
    const char* Name;
    std::function<void()> Change;
    Strings Children;
  };
  const Case cases[] = {
      {"moved to the front", [&] { c[9]->SetSiblingIndex(0); }, {"c9", "c0", "c2", "c5", "c6", "c7"}},
      {"freed at once", [&] { w.DestroyImmediate(*c[2]); }, {"c9", "c0", "c5", "c6", "c7"}},
      {"made after a free", [&] { w.Create("n", &p); }, {"c9", "c0", "c5", "c6", "c7", "n"}},
      {"reparented away", [&] { c[5]->SetParent(r[2]); }, {"c9", "c0", "c6", "c7", "n"}},
      {"moved past the end", [&] { c[0]->SetAsLastSibling(); }, {"c9", "c6", "c7", "n", "c0"}},
      {"the last freed", [&] { w.DestroyImmediate(*c[0]); }, {"c9", "c6", "c7", "n"}},
      {"reparented back", [&] { c[5]->SetParent(&p); }, {"c9", "c6", "c7", "n", "c5"}},
  };
  for (const auto& k : cases) {
    k.Change();
    EXPECT_EQ(childNames(), k.Children) << k.Name;
  }
  EXPECT_EQ(Names(r[2]->Children()), Strings{});
  // Many freed under one parent in one frame: the rest keep their order.
  for (int i = 0; i < 300; ++i) w.Create("m" + std::to_string(i), r[4]);
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 1) w.Destroy(*r[4]->Find("m" + std::to_string(i)));
  f.Step();
  ASSERT_EQ(r[4]->ChildCount(), 100);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r[4]->GetChild(i)->Name(), "m" + std::to_string(3 * i + 1));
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
