// The level's collectable items: the star's hop, its collection by the hop's end or by a tap, its
// flight to the spell bar, its points and its return to the pool; the templates and their errors.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/FXPlayer/FXPlayer.h"
#include "frame/Input/Signals/InputDownSignal.h"
#include "kernel/SpellManager/IUISpellBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "platform/particles/ParticleSystem.h"
#include "rules/SpellManager/Signals/IncreaseSpellPointSignal.h"
#include "tests/frame/HeadlessTestEngine.h"
#include "tests/rules/LevelWorld.h"
#include "windows/TutorialWindow/TutorialWindow.h"
#include "windows/WindowManager/WindowManager.h"
#include "workers/AlignManager/AlignManager.h"
#include "workers/GameItem/StarSpellPoints.h"
#include "workers/GameItemManager/GameItemManager.h"

namespace {

using Game::Entities::GameItem::EGameItem;
using Game::Entities::GameItem::GameItemEntity;
using Game::Entities::GameItem::StarSpellPoints;
using Game::Managers::GameItemManager::GameItemManager;
using Game::Managers::GameItemManager::GameItemPool;
using Game::Managers::GameItemManager::GameItemTemplateList;
using Game::Managers::GameItemManager::IGameItemSpawner;
using Game::Managers::InputManager::Signals::InputDownSignal;
using Game::Managers::SpellManager::Signals::IncreaseSpellPointSignal;

// Plays level 0 frame by frame and follows spawned stars from their hop to the points they add.
// The level fixture declares the points signal, subscribes a counter to it and takes the spawner
// from the level. Its tests then spawn a star, let time pass with Step or fire a tap, and read the
// star, the pool's group and the counted points. The last fixture has no level: it builds a pool
// on a bare headless engine and makes the manager itself, to check how it answers wrong or lacking
// templates. Times are counted in frames and turned into seconds with the constant below.
constexpr double FrameSeconds = 1.0 / 30.0;

// Level 0 in play, with the spell points it would add counted. Nothing in the level declares them
// yet, so the world does.
class LevelItems : public ::testing::Test {
 protected:
  // EnterGameplay may end in a fatal failure, which only returns from that call, so it is checked
  // here before the level is used. The signal has to be declared before it is subscribed to.
  void SetUp() override {
    world.EnterGameplay(0);
    if (HasFatalFailure()) return;
    bus = &world.InLevel<DI::SignalBus>();
    bus->DeclareSignal<IncreaseSpellPointSignal>();
    points = bus->Subscribe<IncreaseSpellPointSignal>([this](const IncreaseSpellPointSignal& s) { added.push_back(s.Point); });
    spawner = &world.InLevel<IGameItemSpawner>();
  }
  // The handler writes into this fixture's `added`, so it is detached while that vector still
  // exists. Google Test runs TearDown after a failed SetUp too, and then the subscription is still
  // a default-made one.
  void TearDown() override { points.Unsubscribe(); }

  StarSpellPoints& Spawn(Engine::Vec3 at = {1, 2, 0}, int count = 3) {
    // The cast to a reference throws std::bad_cast if the spawner hands out another kind of item,
    // so a test never goes on with a wrong one. `count` is the number of points expected later in
    // the signal.
    return dynamic_cast<StarSpellPoints&>(spawner->SpawnItem(EGameItem::Star, at, count));
  }
  // Frames until `done`, or -1.
  int FramesUntil(const std::function<bool()>& done, int max = 120) {
    // A frame is stepped before the condition is looked at, so the smallest answer is 1, even for
    // a condition that already holds. The default limit of 120 frames is 4 seconds. A timeout
    // needs no check of its own in the timing tests: -1 frame is about -0.03 s, far from the
    // expected 0.5 s.
    for (int i = 1; i <= max; ++i) {
      world.Step();
      if (done()) return i;
    }
    return -1;
  }
  void Tap(Engine::GameObject& object) { world.Bus().Fire(InputDownSignal{Engine::Handle<Engine::GameObject>(&object)}); }
  Engine::GameObject* Group() { return world.Game->engine->GetWorld().FindByName("GameItems", true); }
  int ActiveStars() {
    int active = 0;
    // Shelved stars stay children of the group but are switched off, so the child count gives the
    // pool's size and the active flag tells which stars are out.
    for (auto* child : Group()->Children()) active += child->ActiveSelf() ? 1 : 0;
    return active;
  }

  // Declared first and so destroyed last, since the pointers and the subscription below refer into
  // it.
  RulesTest::LevelWorld world;
  DI::SignalBus* bus = nullptr;
  IGameItemSpawner* spawner = nullptr;
  DI::Subscription points;
  // One entry for each signal, in order of arrival, so comparing the whole vector checks both the
  // amounts and that nothing was added twice.
  std::vector<int> added;
};

// The star's own life.
class StarSpellPointsTest : public LevelItems {};
// The level's manager and its pool.
class GameItemManagerTest : public LevelItems {};

TEST_F(StarSpellPointsTest, AStarThatIsNotTappedCollectsItselfAfterItsHopAndAddsItsPointsAfterItsFlight) {
  StarSpellPoints& star = Spawn({1, 2, 0}, 3);
  EXPECT_TRUE(star.GetGameObject().ActiveSelf());
  EXPECT_TRUE(star.IsJumping());
  const Engine::Vec3 start = star.GetPosition();

  const int hop = FramesUntil([&] { return star.IsCollected(); });
  // The tolerance of 2.5 frames is about 0.083 s, so a hop of 13 to 17 frames passes.
  EXPECT_NEAR(hop * FrameSeconds, 0.5, 2.5 * FrameSeconds);
  EXPECT_FALSE(star.IsJumping());
  EXPECT_TRUE(star.IsFlying());
  // It landed one unit away in the plane.
  const Engine::Vec3 landed = star.GetPosition();
  // Measured in x and y only, because z holds the star's drawing depth and is no part of the hop's
  // length.
  EXPECT_NEAR(std::hypot(landed.x - start.x, landed.y - start.y), 1.0, 0.05);
  EXPECT_TRUE(added.empty());

  // Counting starts again at the frame of collection, so this is the length of the flight alone.
  const int flight = FramesUntil([&] { return !added.empty(); });
  EXPECT_NEAR(flight * FrameSeconds, 0.5, 2.5 * FrameSeconds);
  EXPECT_EQ(added, std::vector<int>{3});
  EXPECT_FALSE(star.GetGameObject().ActiveSelf()) << "back in its pool";
  EXPECT_EQ(star.GetGameObject().Parent(), Group());
  const Engine::Vec3 bar = world.InLevel<Game::UI::IUISpellBar>().GetPosition();
  EXPECT_NEAR(star.GetPosition().x, bar.x, 1e-3);
  EXPECT_NEAR(star.GetPosition().y, bar.y, 1e-3);

  // Two more seconds, longer than a hop and a flight together, would bring out a second signal.
  world.Step(60);
  EXPECT_EQ(added, std::vector<int>{3}) << "once";
}

TEST_F(StarSpellPointsTest, ATapDuringTheHopCollectsTheStarOnceAndStopsTheHopAtItsEnd) {
  StarSpellPoints& star = Spawn({0, 0, 0}, 5);
  // Three frames are 0.1 s of a hop of about 0.5 s, so the tap comes in the middle of it.
  world.Step(3);
  ASSERT_TRUE(star.IsJumping());
  // Turned on purpose, so that the zero angle checked below can only come from a reset on
  // collection.
  star.GetTransform().SetRotation(Engine::Quat::FromZDegrees(30));
  Tap(star.GetGameObject());
  EXPECT_TRUE(star.IsCollected());
  EXPECT_FALSE(star.IsJumping());
  EXPECT_TRUE(star.IsFlying());
  EXPECT_FLOAT_EQ(star.GetTransform().Rotation().ZDegrees(), 0) << "no rotation for the flight";
  const Engine::Vec3 stopped = star.GetPosition();
  EXPECT_NEAR(std::hypot(stopped.x, stopped.y), 1.0, 0.05) << "the hop ends where it would have";

  // Neither a second tap nor the time the hop would have ended collects it again.
  Tap(star.GetGameObject());
  const int flight = FramesUntil([&] { return !added.empty(); });
  EXPECT_NEAR(flight * FrameSeconds, 0.5, 2.5 * FrameSeconds);
  world.Step(30);
  EXPECT_EQ(added, std::vector<int>{5});
  EXPECT_FALSE(star.GetGameObject().ActiveSelf());
}

TEST_F(StarSpellPointsTest, TapsCountOnlyOnTheStarItselfWhileThePlayRuns) {
  StarSpellPoints& star = Spawn();
  Engine::GameObject& other = world.Game->engine->GetWorld().Create("Other");
  Tap(other);
  // A press that carries no object must not be taken for a press on the star.
  world.Bus().Fire(InputDownSignal{});
  EXPECT_FALSE(star.IsCollected());
  // No frame is stepped in this test, so the hop cannot end and collect the star; IsCollected can
  // only come from a tap.
  world.Game->Pause().SetGamePaused(true);
  Tap(star.GetGameObject());
  EXPECT_FALSE(star.IsCollected()) << "paused";
  world.Game->Pause().SetGamePaused(false);
  Tap(star.GetGameObject());
  EXPECT_TRUE(star.IsCollected());
}

struct TestTutorialWindow final : Game::UI::Windows::TutorialWindow::TutorialWindow {
  bool Showing = false;
  void Show(const std::vector<std::any>&) override { Showing = true; }
  void Hide() override { Showing = false; }
  bool IsShowing() const override { return Showing; }
};

TEST_F(StarSpellPointsTest, TapsCountWhileTheTutorialWindowShowsEvenWhenPaused) {
  auto& windows = world.App<Game::UI::Windows::WindowManager>();
  TestTutorialWindow tutorial;
  windows.RegisterWindow(tutorial);
  windows.Show<TestTutorialWindow>();
  // Showing the tutorial window is what pauses the game. Without the pause the tap would count
  // anyway and the test would prove nothing.
  ASSERT_TRUE(world.Game->Pause().IsPaused());
  StarSpellPoints& star = Spawn();
  Tap(star.GetGameObject());
  EXPECT_TRUE(star.IsCollected());
  // The window is a local that dies before the fixture's world, so it leaves the manager first.
  windows.UnregisterWindow(tutorial);
}

TEST_F(GameItemManagerTest, StarsComeFromAPoolOfTwoThatGrowsOneAtATime) {
  ASSERT_NE(Group(), nullptr);
  EXPECT_EQ(Group()->ChildCount(), 2) << "made in advance";
  EXPECT_EQ(ActiveStars(), 0);
  StarSpellPoints& first = Spawn();
  Spawn();
  Spawn();
  EXPECT_EQ(Group()->ChildCount(), 3);
  EXPECT_EQ(ActiveStars(), 3);
  // 45 frames are 1.5 s, enough for a hop and a flight of about half a second each.
  world.Step(45);
  EXPECT_EQ(ActiveStars(), 0);
  EXPECT_EQ(added.size(), 3u);
  EXPECT_FALSE(world.Game->Log->Contains(Engine::LogLevel::Warning, "is cold"));
  // A spawn after the return reuses a shelved star.
  StarSpellPoints& again = Spawn({4, 0, 0}, 1);
  EXPECT_EQ(Group()->ChildCount(), 3);
  EXPECT_TRUE(&again == &first || again.GetGameObject().Parent() == Group());
  // The reused star was collected on its earlier trip, so spawning has to clear that mark.
  EXPECT_FALSE(again.IsCollected());
}

TEST_F(StarSpellPointsTest, ASpawnedStarStandsAtItsDepthAtOnceAndPlaysItsEffectsTowardsTheViewer) {
  auto& effects = world.InLevel<Game::FX::FXPlayer>();
  const std::size_t before = effects.GetPlayed().size();
  StarSpellPoints& star = Spawn({1, 2, 0}, 1);
  const float layer = static_cast<float>(static_cast<int>(star.GetVirtualSortingLayer()));
  // Checked before a frame runs. The z of 0 passed in is replaced: a layer value of 1, for
  // example, would give 2 - 20 = -18.
  EXPECT_FLOAT_EQ(star.GetPosition().z, 2 - 20 * layer);
  ASSERT_EQ(effects.GetPlayed().size(), before + 1);
  const Game::FX::FXPlayable& started = *effects.GetPlayed().back();
  EXPECT_EQ(started.GetPrefab(), star.FXSettings.OnStarted);
  EXPECT_FALSE(started.CurrentSettings().UseTimeout) << "no time limit";
  EXPECT_FLOAT_EQ(started.GetGameObject().Position().z, star.GetPosition().z - 2);
  auto* burst = started.GetGameObject().GetInChildren<Particles::ParticleSystem>(true);
  ASSERT_NE(burst, nullptr);
  EXPECT_TRUE(burst->IsPlaying());
  world.Step();
  EXPECT_GT(burst->ParticleCount(), 0);

  world.Step(45);
  ASSERT_FALSE(effects.GetPlayed().empty());
  EXPECT_EQ(effects.GetPlayed().back()->GetPrefab(), star.FXSettings.OnFinished);
  // The burst went back to its pool once its particles were gone; the finishing burst, of the same
  // template, may have taken it again.
  EXPECT_TRUE(!started.GetGameObject().ActiveSelf() || &started == effects.GetPlayed().back());
  // The starting and finishing bursts share a template, and a total still at 2 shows that the pool
  // did not have to grow.
  EXPECT_EQ(effects.Pool().Find(star.FXSettings.OnStarted)->NumTotal(), 2) << "played from the warmed pool";
  EXPECT_FALSE(world.Game->Log->Contains(Engine::LogLevel::Warning, "is cold")) << "the level warms its effects";
}

TEST_F(StarSpellPointsTest, AStarTakenBackDuringItsFlightNeitherLandsNorAddsPoints) {
  StarSpellPoints& star = Spawn({0, 0, 0}, 2);
  Tap(star.GetGameObject());
  world.Step(3);
  spawner->DespawnItem(star);
  EXPECT_FALSE(star.IsFlying());
  // This star may be the very object just returned. A flight left running from before would show
  // as an extra 2 in `added`.
  StarSpellPoints& next = Spawn({3, 3, 0}, 4);
  world.Step(45);
  EXPECT_EQ(added, std::vector<int>{4});
  EXPECT_FALSE(next.GetGameObject().ActiveSelf());
}

// The templates, without a level around them.
class GameItemManagerTemplateTest : public ::testing::Test {
 protected:
  // A name and a path, with no components, are enough here, as these tests never get as far as
  // making a star.
  static Engine::Prefab Template(std::string path) {
    auto prefab = std::make_shared<Engine::PrefabData>();
    prefab->Name = "Star";
    prefab->SourcePath = std::move(path);
    return prefab;
  }
  // The group and the pool are built from this engine, so the order of these three members
  // matters.
  FrameTest::HeadlessTestEngine core{FrameSeconds};
  Engine::GameObject& group = core.engine->GetWorld().Create("GameItems");
  GameItemPool pool{core.engine->Builder(), core.engine->Log(), DI::MemoryPoolSettings{2}, group};
};

TEST_F(GameItemManagerTemplateTest, TwoTemplatesOfOneItemAreRefusedNamingTheItemAndBoth) {
  const GameItemTemplateList list{{Template("prefabs/Plain.json"), std::nullopt},
                                  {Template("prefabs/StarA.json"), EGameItem::Star},
                                  {Template("prefabs/StarB.json"), EGameItem::Star}};
  // Caught by hand because the text matters too: it must name the item and both paths, so that the
  // clash can be found in the list.
  try {
    GameItemManager manager(list, pool);
    FAIL() << "two templates of the star were taken";
  } catch (const std::invalid_argument& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("Star"), std::string::npos) << message;
    EXPECT_NE(message.find("prefabs/StarA.json"), std::string::npos) << message;
    EXPECT_NE(message.find("prefabs/StarB.json"), std::string::npos) << message;
  }
}

TEST_F(GameItemManagerTemplateTest, AnItemWithoutATemplateCannotBeSpawned) {
  const GameItemTemplateList list{{Template("prefabs/Plain.json"), std::nullopt}};
  GameItemManager manager(list, pool);
  // A missing template is no error at this point; it is reported only when the item is asked for.
  manager.Initialize();
  EXPECT_EQ(manager.TemplateOf(EGameItem::Star), nullptr);
  try {
    manager.SpawnItem(EGameItem::Star, {0, 0, 0}, 1);
    FAIL() << "a star was spawned without a template";
  } catch (const std::logic_error& e) {
    // The text is compared whole, so a change of wording in the manager fails here.
    EXPECT_STREQ(e.what(),
                 "Assert hit! Prefab for EGameItem Star no found, need added to prefab list in GameItemManagerInstaller");
  }
  // Neither Initialize nor the refused spawn may leave an object behind.
  EXPECT_EQ(group.ChildCount(), 0);
}

}  // namespace
