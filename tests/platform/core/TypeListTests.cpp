// The world keeps a list per asked-for type instead of scanning the hierarchy: these check the lists
// against the scan they replace, after every kind of change, and the small structures under them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/ComponentList.h"

using namespace Engine;

namespace {

// Not a Component itself, so finding it takes a cast across the hierarchy, and the resulting
// pointer can differ from the component's own address.
struct IMark {
  virtual ~IMark() = default;
};
// These four give each search a different answer: Derived matches both Base and IMark, Other
// matches only IMark, and Plain matches neither. All of them match Component.
struct Base : Component {};
struct Derived : Base, IMark {};
struct Other : Component, IMark {};
struct Plain : Component {};

// The finds as they were before the lists: a walk of the hierarchy in engine order, casting each
// component.
template <typename T>
void Scan(GameObject& o, bool includeInactive, std::vector<T*>& out) {
  // Returning here leaves out the whole subtree, since the children of an inactive object are
  // inactive too, whatever their own flag says.
  if (!includeInactive && !o.ActiveSelf()) return;
  for (auto& c : o.Components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  for (auto* child : o.Children()) Scan(*child, includeInactive, out);
}
template <typename T>
std::vector<T*> ScanAll(World& w, bool includeInactive) {
  std::vector<T*> out;
  for (auto* scene : w.LoadedScenes())
    for (auto* root : scene->Roots) Scan(*root, includeInactive, out);
  // The persistent scene is walked last, after the loaded ones. This sequence is part of what the
  // ordered finds must reproduce.
  for (auto* root : w.GetScene(World::PersistentScene)->Roots) Scan(*root, includeInactive, out);
  return out;
}

// Holds the ordered finds to the exact sequence of the scan, and the unordered visit only to the
// same members. The first match must be the front of the scan, or null when the scan is empty.
template <typename T>
void ExpectListsMatchTheScan(World& w, const std::string& step) {
  for (bool inactive : {false, true}) {
    auto expected = ScanAll<T>(w, inactive);
    EXPECT_EQ(w.FindAll<T>(inactive), expected) << step << " (inactive " << inactive << ")";
    EXPECT_EQ(w.FindFirst<T>(inactive), expected.empty() ? nullptr : expected.front()) << step;
    std::vector<T*> unordered;
    // Returning true keeps the visit going; the comma expression lets the lambda record the
    // component and answer in one statement.
    w.ForEachOfTypeUnordered<T>([&](T& t) { return unordered.push_back(&t), true; }, inactive);
    std::sort(unordered.begin(), unordered.end());
    // Sorting by address destroys the engine order, so it has to come after the ordered
    // comparisons above.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unordered, expected) << step;
  }
}

// Member order matters here: the fixture is built first, W refers into it, and each parent is
// created before the children that name it.
struct Level {
  EngineFixture F;
  World& W = F.World();
  GameObject* A = &W.Create("A");
  GameObject* A1 = &W.Create("A1", A);
  GameObject* A2 = &W.Create("A2", A);
  GameObject* B = &W.Create("B");
  GameObject* B1 = &W.Create("B1", B);
  Level() {
    // Asked for before anything is added, and again after: both kinds of list are checked.
    W.FindAll<Base>();
    // The adding order deliberately differs from the hierarchy. A2 gets its component first and A
    // its own last, while a scan for Component meets A, A1 twice, A2, B and then B1, so a list in
    // order of adding would fail.
    A2->Add<Derived>();
    A1->Add<Plain>();
    A1->Add<Other>();
    B1->Add<Base>();
    B->Add<Derived>();
    A->Add<Other>();
  }
};

}  // namespace

TEST(TypeLists, FindsMatchAHierarchyScanAfterEveryKindOfChange) {
  struct Step {
    const char* Name;
    std::function<void(Level&)> Apply;
  };
  const std::vector<Step> steps = {
      {"nothing", [](Level&) {}},
      {"a component added to an early object", [](Level& l) { l.A->Add<Derived>(); }},
      {"an object made under an early parent", [](Level& l) { l.W.Create("A3", l.A).Add<Base>(); }},
      {"a reparenting", [](Level& l) { l.B1->SetParent(l.A1); }},
      {"a sibling moved first", [](Level& l) { l.A2->SetAsFirstSibling(); }},
      {"a root moved first", [](Level& l) { l.B->SetSiblingIndex(0); }},
      {"a subtree deactivated", [](Level& l) { l.A->SetActive(false); }},
      {"a subtree reactivated", [](Level& l) {
         // A starts out active, so it is switched off first to make the reactivation a real
         // change.
         l.A->SetActive(false);
         l.A->SetActive(true);
       }},
      {"a component destroyed", [](Level& l) {
         l.W.Destroy(*l.A2->Get<Derived>());
         l.F.Step();
       }},
      {"an object destroyed", [](Level& l) {
         l.W.Destroy(*l.A1);
         l.F.Step();
       }},
      {"an object freed at once", [](Level& l) { l.W.DestroyImmediate(*l.B); }},
      {"a root kept across scenes", [](Level& l) { l.W.KeepAcrossScenes(*l.A); }},
      {"a second scene made active", [](Level& l) {
         // Made active before anything is created, so that S and T go into the new scene and not
         // beside A and B.
         l.W.SetActiveScene(l.W.CreateScene("Second", ""));
         l.W.Create("S").Add<Other>();
         l.W.Create("T").Add<Derived>();
       }},
      {"a scene removed", [](Level& l) {
         SceneId second = l.W.CreateScene("Second", "");
         l.W.SetActiveScene(second);
         l.W.Create("S").Add<Derived>();
         // The removed scene is the active one and still holds S, whose component must drop out of
         // the finds without a Destroy of its own.
         l.W.RemoveScene(second);
       }},
      {"many made and every other freed", [](Level& l) {
         std::vector<GameObject*> made;
         for (int i = 0; i < 40; ++i) {
           // Even numbers become roots and odd ones children of A. The loop below destroys the
           // even ones, so 20 roots go and 20 children stay, each with two components that match
           // Base.
           made.push_back(&l.W.Create("M" + std::to_string(i), i % 2 ? l.A : nullptr));
           made.back()->Add<Derived>();
           made.back()->Add<Base>();
         }
         for (size_t i = 0; i < made.size(); i += 2) l.W.Destroy(*made[i]);
         l.F.Step();
       }},
      {"a subtree big enough to leave the lists in one pass", [](Level& l) {
         auto& crowd = l.W.Create("Crowd", l.A);
         // Gives the subtree 300 Derived and 100 Other components, so destroying crowd takes 400
         // members away together.
         for (int i = 0; i < 300; ++i) {
           auto& o = l.W.Create("C" + std::to_string(i), &crowd);
           o.Add<Derived>();
           if (i % 3 == 0) o.Add<Other>();
         }
         l.F.Step();
         l.W.Destroy(crowd);
         l.F.Step();
         // Added after the mass removal to show that the lists still accept a new member and put
         // it in its right place.
         l.W.Create("After", l.A).Add<Derived>();
       }},
  };
  for (const auto& step : steps) {
    // Each step gets a fresh level, so a mismatch can be blamed on the one change named in its
    // message.
    Level level;
    step.Apply(level);
    // Level already asked for Base in its constructor, so this find checks a list that had to be
    // kept right through the change.
    ExpectListsMatchTheScan<Base>(level.W, step.Name);
    ExpectListsMatchTheScan<Derived>(level.W, step.Name);
    ExpectListsMatchTheScan<IMark>(level.W, step.Name);
    ExpectListsMatchTheScan<Component>(level.W, step.Name);
    // A type first asked for only now is built from what is there.
    ExpectListsMatchTheScan<Other>(level.W, step.Name);
  }
}

TEST(TypeLists, TypedGetsFindTheFirstMatchAmongAnObjectsComponents) {
  EngineFixture f;
  auto& o = f.World().Create("o");
  auto& plain = o.Add<Plain>();
  auto& other = o.Add<Other>();
  auto& derived = o.Add<Derived>();
  EXPECT_EQ(o.Get<Plain>(), &plain);
  // Both other and derived carry IMark; other wins because it was added first. The cast gives the
  // address of its IMark part, which is what the find returns.
  EXPECT_EQ(o.Get<IMark>(), static_cast<IMark*>(&other));
  EXPECT_EQ(o.Get<Base>(), &derived);
  EXPECT_EQ(o.GetAll<IMark>(), (std::vector<IMark*>{&other, &derived}));
  EXPECT_EQ(o.Get<Component>(), &plain);
}

TEST(TypeLists, HandlesReadNoneOnceTheirObjectIsFreedEvenAfterItsSlotIsReused) {
  EngineFixture f;
  auto& w = f.World();
  auto& first = w.Create("first");
  auto& derived = first.Add<Derived>();
  // Three handles of different types lead to the same object: two name its component through base
  // types, and one names the object itself.
  Handle<Base> asBase(&derived);
  Handle<Object> asObject(&derived);
  Handle<GameObject> object(&first);
  EXPECT_EQ(asBase.Get(), &derived);
  EXPECT_EQ(asObject.Get(), &derived);
  w.DestroyImmediate(first);
  auto& second = w.Create("second");  // takes a freed slot
  // A component of the same type now exists again, so a handle that checked only place and type
  // could wrongly read this one.
  second.Add<Derived>();
  EXPECT_EQ(asBase.Get(), nullptr);
  EXPECT_EQ(asObject.Get(), nullptr);
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(Handle<Base>(), asBase);  // a dead handle equals none
}

namespace {
// Where every Ticker writes its calls. It must point to a live vector before any frame updates a
// Ticker, since Update uses it without a check.
std::vector<std::string>* g_updates = nullptr;
struct Ticker : Component {
  std::string Label;
  void Update() override { g_updates->push_back(Label); }
  void LateUpdate() override { g_updates->push_back(Label + " late"); }
};
// Overrides no update. One sits in front of each Ticker, so components with nothing to run are
// mixed in among those that update.
struct Silent : Component {};
}  // namespace

TEST(TypeLists, TheFrameUpdatesInCreationOrderThroughEnablingActivationLateStartsAndDestruction) {
  EngineFixture f;
  std::vector<std::string> updates;
  g_updates = &updates;
  auto& w = f.World();
  auto& parked = w.Create("parked");
  parked.SetActive(false);
  std::vector<Ticker*> tickers;
  for (auto* name : {"a", "b", "c", "d"}) {
    // b is created second but under the inactive parent, so it misses the first frame while its
    // place between a and c is already settled.
    auto& o = w.Create(name, std::string(name) == "b" ? &parked : nullptr);
    o.Add<Silent>();
    auto& t = o.Add<Ticker>();
    t.Label = name;
    tickers.push_back(&t);
  }
  f.Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"a", "c", "d", "a late", "c late", "d late"}));
  updates.clear();
  parked.SetActive(true);  // b starts late, yet keeps its place
  // Disabling c leaves its place open: once enabled again, it runs between b and d and not at the
  // end.
  tickers[2]->SetEnabled(false);
  f.Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"a", "b", "d", "a late", "b late", "d late"}));
  updates.clear();
  tickers[2]->SetEnabled(true);
  w.Destroy(tickers[0]->GetGameObject());  // skipped from the request on
  f.Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"b", "c", "d", "b late", "c late", "d late"}));
  updates.clear();
  f.Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"b", "c", "d", "b late", "c late", "d late"}));
  // The vector is a local of this test, so the global must not keep its address.
  g_updates = nullptr;
}

TEST(ComponentList, RemovalLeavesHolesThatAreSqueezedOutOnlyWhenNoWalkHoldsTheList) {
  // The world's fixed lists find a member by the place it keeps; any other list by its serial.
  for (auto kind : {ComponentList::Kind::Other, ComponentList::Kind::Update}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EngineFixture f;
    auto& o = f.World().Create("o");
    std::vector<Component*> made;
    // made is filled in creation order, which makes it the sequence the list is expected to keep.
    for (int i = 0; i < 6; ++i) made.push_back(&o.Add<Plain>());
    ComponentList list(kind);
    // Out of order: the list keeps creation order whatever order it is given.
    for (int i : {0, 2, 4, 5, 3, 1}) list.Add(*made[static_cast<size_t>(i)]);
    // Gathers the members and passes over the holes: a removed member's slot reads as null until
    // the list is squeezed, so Slots can be larger than the number of members.
    auto live = [&list] {
      std::vector<Component*> out;
      for (size_t i = 0; i < list.Slots(); ++i)
        if (list.At(i)) out.push_back(list.At(i));
      return out;
    };
    EXPECT_EQ(live(), made);
    {
      // The enclosing block sets how long the walk lasts. Until it ends, the four removals only
      // empty their slots, so made[4] stays at position 4 of 6.
      ComponentList::Walk walk(list);
      for (int i : {0, 1, 2, 3}) EXPECT_TRUE(list.Remove(*made[static_cast<size_t>(i)]));
      EXPECT_EQ(list.Slots(), 6u);  // positions hold while walked
      EXPECT_EQ(list.At(4), made[4]);
    }
    EXPECT_EQ(list.Slots(), 2u);  // squeezed as the walk ends
    EXPECT_EQ(live(), (std::vector<Component*>{made[4], made[5]}));
    // Removing a member that has already left reports false and changes nothing.
    EXPECT_FALSE(list.Remove(*made[0]));
    EXPECT_FALSE(list.Contains(*made[1]));
    EXPECT_TRUE(list.Contains(*made[5]));
    // made[1] is older than both remaining members, so it goes in front, moving made[4] from slot
    // 0 to 1 and made[5] from slot 1 to 2.
    list.Add(*made[1]);
    EXPECT_EQ(live(), (std::vector<Component*>{made[1], made[4], made[5]}));
    EXPECT_EQ(list.Size(), 3u);
    // An insert in front moves the rest: each must still be found where it now is.
    EXPECT_TRUE(list.Remove(*made[5]));
    EXPECT_TRUE(list.Contains(*made[4]));
    EXPECT_EQ(live(), (std::vector<Component*>{made[1], made[4]}));
  }
}
