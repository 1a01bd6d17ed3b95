// The level start's booster icons, the building upgrade and the victory's count-down, played in a
// packaged level over its real stock, timer, time bar, buildings and booster flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/FXAdditionalWorker/FXAdditionalWorkerManager.h"
#include "effects/FXDropResourcesManager/FXDropResourcesManager.h"
#include "effects/FXDust/FXDustManager.h"
#include "effects/FXStartPack/FXStartPack.h"
#include "effects/FXUpgradeBuilding/FXUpgradeBuilding.h"
#include "effects/FXWin/FXWin.h"
#include "frame/Canvases/UIGameCanvas.h"
#include "kernel/Async/AsyncManager.h"
#include "kernel/BoosterManager/IBoosterProvider.h"
#include "kernel/FXBoosters/IFXAdditionalWorkerManager.h"
#include "kernel/FXBoosters/IFXStartPack.h"
#include "kernel/FXBoosters/IFXUpgradeBuilding.h"
#include "kernel/UITimeDisplay/IUITimeDisplay.h"
#include "kernel/UIResourceDisplay/IUIResourceDisplay.h"
#include "objects/Interactable/StateController.h"
#include "objects/ResourceBuilding/ResourceBuilding.h"
#include "objects/WorkerBuilding/WorkerBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "rules/BoosterManager/Signals/BoostersStartAppliedSignal.h"
#include "rules/BoosterManager/Signals/BoostersStopAppliedSignal.h"
#include "rules/BoosterManager/Signals/FXUpgradeBuildingSignal.h"
#include "rules/BuildingManager/BuildingManager.h"
#include "rules/BuildingManager/Interfaces/IBuilding.h"
#include "rules/ResourceManager/ResourceManager.h"
#include "rules/TimeManager/TimeManager.h"
#include "tests/rules/LevelWorld.h"
#include "windows/LoadingLevelWindow/LoadingLevelWindow.h"

namespace {

using Game::Entities::Enums::EResourceType;
using Game::Entities::Enums::EWorkerType;
using Game::Managers::BoosterManager::BoosterType;
using Game::Managers::TaskManager::ETaskStatus;

// One World.Step() counts as this many seconds, so frame counts turn into times by multiplying.
// Tolerances are given in multiples of it because an event is noticed only at the end of the step
// it happened in.
constexpr double Frame = 1.0 / 30.0;

// A level (2 unless told) loaded and waiting in its briefing; the effects are those its scene binds.
struct BoosterLevel {
  RulesTest::LevelWorld World;
  bool Ready = false;
  // A fatal assertion inside EnterLevel ends that function alone, and a constructor has no result
  // to return. The outcome is kept in Ready, and a test must return at once when it is false,
  // before touching the level.
  explicit BoosterLevel(int level = 2) {
    if (testing::Test::HasFatalFailure()) return;
    World.EnterLevel(level);
    Ready = !testing::Test::HasFatalFailure();
  }
  template <typename T>
  T& Level() {
    return World.InLevel<T>();
  }
  Game::Managers::AsyncManager::AsyncManager& Async() { return World.App<Game::Managers::AsyncManager::AsyncManager>(); }
  bool Running(Engine::RoutineHandle routine) { return World.Game->engine->Routines().IsRunning(routine); }
  Engine::GameObject& Canvas() { return Level<Game::UI::UIGameCanvas>().GetGameObject(); }
  // The active items under a node of the game canvas.
  std::vector<Engine::GameObject*> Shown(const std::string& node) {
    // Looks at direct children alone and keeps their order under the node. Inactive children are
    // skipped, so icons resting in the pool do not count.
    std::vector<Engine::GameObject*> shown;
    for (Engine::GameObject* child : Canvas().Find(node)->Children())
      if (child->ActiveSelf()) shown.push_back(child);
    return shown;
  }
  // A missing image or sprite comes back as "(none)", so the comparison fails with a readable name
  // instead of dereferencing null.
  static std::string SpriteOf(const Engine::GameObject& icon) {
    auto* image = icon.GetInChildren<UI::Image>(true);
    return image && image->GetSprite() ? image->GetSprite()->Name() : std::string("(none)");
  }
  // Steps frame by frame while the routine runs; the number of frames it took.
  int RunToEnd(Engine::RoutineHandle routine, int maxFrames = 600) {
    int frames = 0;
    // The cap keeps a routine that never ends from hanging the test. A result equal to maxFrames
    // can mean that the routine is still running.
    while (Running(routine) && frames < maxFrames) {
      World.Step();
      ++frames;
    }
    return frames;
  }
};

TEST(FXAdditionalWorkerManager, TheBoosterIconPopsWobblesJumpsUpAndVanishesInAQuarterSecondOverOneSecond) {
  BoosterLevel f;
  if (!f.Ready) return;
  auto& manager = f.Level<Game::FX::FXAdditionalWorkerManager>();
  EXPECT_EQ(&f.Level<Game::FX::IFXAdditionalWorkerManager>(), &manager) << "the booster flow's view is the manager";
  const Engine::Vec3 start{1, -2, 0};
  auto routine = f.Async().StartRoutine(manager.Show(start, BoosterType::Acceleration));
  // The icon is looked up before any frame is stepped, so StartRoutine has to run Show as far as
  // its first wait for this to find it.
  auto icons = f.Shown("FXBoosters");
  ASSERT_EQ(icons.size(), 1u);
  Engine::GameObject& icon = *icons.front();
  EXPECT_EQ(icon.LocalScale(), (Engine::Vec3{0, 0, 0})) << "it starts from nothing";
  // The jump is measured from this local height, in the canvas's own units, which is what the
  // limit of 10 below refers to.
  const float localY = icon.LocalPosition().y;
  float largest = 0, highest = 0;
  // The low mark starts above any size expected here and the high mark below, so the first sample
  // inside the window replaces both.
  float wobbleLow = 10, wobbleHigh = 0;
  int frames = 0;
  while (f.Running(routine) && frames < 100) {
    f.World.Step();
    ++frames;
    const double t = frames * Frame;
    largest = std::max(largest, icon.LocalScale().y);
    highest = std::max(highest, icon.LocalPosition().y - localY);
    // The window lies after the 0.125 s pop and before the closing shrink, which begins at 1.25 s.
    // The spread between the two marks is therefore the wobble's alone, not the growth from zero.
    if (t > 0.3 && t < 0.9) {
      wobbleLow = std::min(wobbleLow, icon.LocalScale().y);
      wobbleHigh = std::max(wobbleHigh, icon.LocalScale().y);
    }
    if (frames == 3) {
      EXPECT_EQ(f.SpriteOf(icon), "Acceleration") << "the booster's own icon, not the worker's";
    }
  }
  // 0.125 s up, 1 s of wobble; the jump from 0.25 s runs 1 s, and the 0.125 s down follows it.
  EXPECT_NEAR(frames * Frame, 1.375, 3.5 * Frame);
  EXPECT_NEAR(largest, 1.125f, 0.05f) << "its own size, shaken by an eighth, up and down only";
  EXPECT_GT(wobbleHigh - wobbleLow, 0.05f) << "the size shakes up and down";
  // The height is sampled once a frame and can miss the very top of the punch, so the lower bound
  // is loose, while the upper one leaves just a hair for float rounding.
  EXPECT_GT(highest, 5) << "the punch throws it up to 10 units of the canvas";
  EXPECT_LE(highest, 10.01f);
  EXPECT_FALSE(icon.ActiveSelf()) << "back in the pool";
  EXPECT_EQ(manager.FlyingCount(), 0);
}

TEST(FXAdditionalWorkerManager, AWorkerIconSwellsFivefoldSettlesAndFliesToItsEndInTwoSecondsMirroredWhenAsked) {
  BoosterLevel f;
  if (!f.Ready) return;
  auto& manager = f.Level<Game::FX::FXAdditionalWorkerManager>();
  struct Case {
    bool Reverse;
    Engine::Vec3 End;
  };
  // Both cases run on one manager, one after the other. An icon left active by the first would
  // make the second count two.
  for (const Case& c : {Case{false, {6, 3, 0}}, Case{true, {-5, 1, 0}}}) {
    SCOPED_TRACE(c.Reverse);
    const Engine::Vec3 start{0, -1, 0};
    auto routine = f.Async().StartRoutine(manager.Show(start, c.End, EWorkerType::MainHero, c.Reverse));
    auto icons = f.Shown("FXBoosters");
    ASSERT_EQ(icons.size(), 1u) << "one icon, reused";
    Engine::GameObject& icon = *icons.front();
    EXPECT_EQ(icon.Position(), start);
    EXPECT_EQ(icon.LocalScale().x, c.Reverse ? -1.0f : 1.0f) << "mirrored left to right only";
    float largest = 0;
    Engine::Vec3 atOneSecond;
    int frames = 0;
    while (f.Running(routine) && frames < 120) {
      f.World.Step();
      ++frames;
      // Height is tracked rather than width because mirroring makes the width negative.
      largest = std::max(largest, std::abs(icon.LocalScale().y));
      // Frame 30 is the one-second mark, where swelling and settling end and the flight begins.
      // The position must still equal the start exactly.
      if (frames == 30) atOneSecond = icon.Position();
      if (frames == 2) {
        EXPECT_EQ(f.SpriteOf(icon), "MainHero");
      }
    }
    // The tolerance admits 58 to 62 frames around the expected 60.
    EXPECT_NEAR(frames * Frame, 2.0, 2.5 * Frame);
    EXPECT_NEAR(largest, 5, 0.1f);
    EXPECT_EQ(atOneSecond, start) << "it swells and settles where it popped";
    EXPECT_FALSE(icon.ActiveSelf());
  }
}

TEST(FXStartPack, TheStartPackIconSwellsToSevenSettlesAtThreeAndGoesAwayAfterASecond) {
  BoosterLevel f;
  if (!f.Ready) return;
  auto& pack = f.Level<Game::FX::FXStartPack>();
  // The effect is started through the interface the booster flow uses, while the concrete class is
  // kept for its count of flying icons.
  auto routine = f.Async().StartRoutine(f.Level<Game::FX::IFXStartPack>().Show({2, 2, 0}));
  auto icons = f.Shown("FXDroppableResources");
  ASSERT_EQ(icons.size(), 1u);
  Engine::GameObject& icon = *icons.front();
  float largest = 0, atEnd = 0;
  int frames = 0;
  while (f.Running(routine) && frames < 60) {
    // Read before the step, so after the loop it holds the size at the last frame in which the
    // routine was still running. After the final step the icon is already put away.
    atEnd = icon.LocalScale().x;
    f.World.Step();
    ++frames;
    largest = std::max(largest, icon.LocalScale().x);
    if (frames == 2) {
      EXPECT_EQ(f.SpriteOf(icon), "StartPack");
    }
  }
  EXPECT_NEAR(frames * Frame, 1.0, 2.5 * Frame);
  EXPECT_NEAR(largest, 7, 0.05f);
  EXPECT_NEAR(atEnd, 3, 0.5f);
  EXPECT_FALSE(icon.ActiveSelf());
  EXPECT_EQ(pack.Flights().FlyingCount(), 0);
}

// The building upgrade through the level's own booster flow, with the upgrade in its list.
TEST(FXUpgradeBuilding, EveryBuildingThatTakesBoostersGetsItsBuildIconDustAndFourHopsAndOneStageUp) {
  BoosterLevel f;
  if (!f.Ready) return;
  auto& buildings = f.Level<Game::Managers::BuildingManager::BuildingManager>();
  const auto providers = buildings.GetAllBoosterProvider();
  ASSERT_GE(providers.size(), 2u) << "the level has buildings that take boosters";
  // The level caps its house at the stage it starts in: one stage more of room lets it go up.
  for (auto* provider : providers)
    if (auto* house = dynamic_cast<Game::Entities::Interactable::WorkerBuilding*>(provider))
      house->MaximumState = house->GetCurrentStateIndex() + 1;
  struct Watched {
    Game::Entities::Interactable::StateController* Controller;
    Engine::Vec3 Position;
    int Stage;
    bool Last;
    // How far the object's current stage rose above where it stood.
    float Rise;
  };
  // Position, stage and whether it is the last one are noted before the booster starts, because
  // the upgrade changes the current stage and the final checks compare against these values.
  std::vector<Watched> watched;
  for (auto* provider : providers) {
    auto* controller = dynamic_cast<Game::Entities::Interactable::StateController*>(provider);
    ASSERT_NE(controller, nullptr);
    const Engine::Vec3 at = controller->GetGameObject().Position();
    watched.push_back({controller, at, controller->GetCurrentStateIndex(), controller->IsLastState(), 0});
  }
  // With a house that has room to rise, the stage check at the end is bound to expect at least one
  // real change, not just stages that stay put.
  ASSERT_TRUE(std::any_of(watched.begin(), watched.end(), [](const Watched& w) {
    return !w.Last && dynamic_cast<Game::Entities::Interactable::WorkerBuilding*>(w.Controller);
  })) << "a house is below its last stage";

  DI::SignalBus& bus = f.World.Level().Resolve<DI::SignalBus>();
  // Kept in order of arrival. Buildings are upgraded side by side, so reports of different tasks
  // can interleave here and are sorted out by task afterwards.
  std::vector<std::pair<Game::Managers::TaskManager::Task*, ETaskStatus>> reports;
  auto heard = bus.Subscribe<Game::Managers::BoosterManager::Signals::FXUpgradeBuildingSignal>(
      [&](const Game::Managers::BoosterManager::Signals::FXUpgradeBuildingSignal& s) {
        reports.emplace_back(s.Task, s.Status);
      });
  bool stopped = false;
  auto stop = bus.Subscribe<Game::Managers::BoosterManager::Signals::BoostersStopAppliedSignal>([&] { stopped = true; });
  // The signal carries a pointer to this list, so it is a named local that outlives the whole
  // booster step rather than a temporary.
  const std::vector<BoosterType> list{BoosterType::UpgradeBuildings};
  bus.Fire(Game::Managers::BoosterManager::Signals::BoostersStartAppliedSignal{&list});
  auto& windows = f.World.Game->Windows();
  windows.Hide(windows.GetWindow<Game::UI::Windows::LoadingLevelWindow::LoadingLevelWindow>());

  auto& dust = f.Level<Game::FX::FXDustManager>();
  std::vector<std::string> sprites;
  // Zero stands for "not seen yet" in startedAt and in both times below. That works because frames
  // is already 1 at the first look.
  int mostIcons = 0, mostDust = 0, frames = 0, startedAt = 0;
  double landedAt = 0, finishedAt = 0;
  // The step begins once the loading window has faded out; times count from its first icons.
  while (!stopped && frames < 400) {
    f.World.Step();
    ++frames;
    const auto icons = f.Shown("FXDroppableResources");
    if (!startedAt && !icons.empty()) startedAt = frames;
    mostIcons = std::max<int>(mostIcons, static_cast<int>(icons.size()));
    // Sprite names are taken on a single frame, two after the first icons, so the list ends up
    // with one name per icon shown at that moment.
    if (startedAt && frames == startedAt + 2)
      for (auto* icon : icons) sprites.push_back(f.SpriteOf(*icon));
    mostDust = std::max(mostDust, dust.ShownCount());
    // The frame in which the icons first show counts as one elapsed frame, hence the + 1. With
    // icons first seen at frame 10, a report at frame 69 gives 60 frames, or 2 s.
    if (landedAt == 0 && !reports.empty()) landedAt = (frames - startedAt + 1) * Frame;
    // Two reports per building make the set complete, so this is the moment the last building
    // reports Finished.
    if (finishedAt == 0 && reports.size() == 2 * watched.size()) finishedAt = (frames - startedAt + 1) * Frame;
    // The hop moves the stage's object, not the controller's. The current stage is asked for anew
    // each frame because the upgrade swaps it midway.
    for (Watched& w : watched)
      if (auto* stage = dynamic_cast<Engine::Component*>(w.Controller->GetCurrentState()))
        w.Rise = std::max(w.Rise, stage->GetGameObject().Position().y - w.Position.y);
  }
  ASSERT_TRUE(stopped) << "the booster step ends";
  EXPECT_EQ(mostIcons, static_cast<int>(watched.size())) << "one icon per building, all at once";
  EXPECT_EQ(sprites, std::vector<std::string>(watched.size(), "Build"));
  EXPECT_EQ(mostDust, static_cast<int>(watched.size())) << "every building dusted while it hops";
  EXPECT_EQ(dust.ShownCount(), 0) << "and the dust is gone after";
  EXPECT_NEAR(landedAt, 2.0, 3 * Frame) << "1 s of swell and settle, 1 s of flight";
  EXPECT_NEAR(finishedAt, 4.0, 3 * Frame) << "four hops half a second apart";
  EXPECT_NEAR((frames - startedAt + 1) * Frame, 4.0, 3 * Frame) << "the step waits its 4 s";
  f.World.Step(5);  // a hop's last half second may end just after the step

  // Two reports per building, Running then Finished, with one task of its own.
  ASSERT_EQ(reports.size(), 2 * watched.size());
  // Grouping by task shows that no two buildings share one, since there must be as many tasks as
  // buildings, and it keeps each task's statuses in the order they came.
  std::map<Game::Managers::TaskManager::Task*, std::vector<ETaskStatus>> byTask;
  for (const auto& [task, status] : reports) byTask[task].push_back(status);
  EXPECT_EQ(byTask.size(), watched.size());
  for (const auto& [task, statuses] : byTask) {
    EXPECT_EQ(statuses, (std::vector<ETaskStatus>{ETaskStatus::Running, ETaskStatus::Finished}));
  }
  for (const Watched& w : watched) {
    SCOPED_TRACE(w.Controller->GetGameObject().Name());
    // Houses and resource buildings take the upgrade; a producing building hands it to its stages.
    const bool upgrades = dynamic_cast<Game::Entities::Interactable::WorkerBuilding*>(w.Controller) ||
                          dynamic_cast<Game::Entities::Interactable::ResourceBuilding*>(w.Controller);
    // A house that started at stage 1 and was not at its last must now be at 2. One already at its
    // last stage, or a building of another kind, keeps its number.
    EXPECT_EQ(w.Controller->GetCurrentStateIndex(), upgrades && !w.Last ? w.Stage + 1 : w.Stage)
        << "one stage up below the last";
  }
  EXPECT_TRUE(std::any_of(watched.begin(), watched.end(), [](const Watched& w) { return w.Rise > 0.1f; }))
      << "the buildings hop";
}

// The count-down over the level's stock and timer, its time bar and its stock strip.
struct WinLevel : BoosterLevel {
  // The base constructor has already tried to enter the level, so its result is checked before
  // gameplay is started on a level that may not be there.
  WinLevel() {
    if (!Ready) return;
    World.StartGameplay();
    // The timer stands still, as it does once the level is won: only the landings move it.
    World.Game->Pause().SetGamePaused(true);
  }
  Game::Managers::ResourceManager::ResourceManager& Stock() { return Level<Game::Managers::ResourceManager::ResourceManager>(); }
  Game::Managers::TimeManager::TimeManager& Time() { return Level<Game::Managers::TimeManager::TimeManager>(); }
  // Taking out the whole stack first makes the counts exact whatever the level starts with. Food
  // is pushed before gold, and the count-down test relies on that order.
  void SetStock(int food, int gold) {
    Stock().Pop(Stock().GetStack());
    Stock().Push({{food, EResourceType::Food, Game::Entities::Enums::EResourceEffectType::Food},
                  {gold, EResourceType::Gold, Game::Entities::Enums::EResourceEffectType::Gold}});
  }
};

TEST(FXWin, EveryUnitOfTheStockLeavesItsCounterInTurnWithinAThirdOfTheAnimationAndBecomesTimeOnLanding) {
  WinLevel f;
  if (!f.Ready) return;
  auto& win = f.Level<Game::FX::FXWin>();
  // This third sets both timings: units leave t / n apart, and each icon flies for t.
  const float t = win.AnimationTime() / 3;
  // Four units leave t / 4 apart. Above 0.3 s that is more than two frames, so departures fall in
  // separate frames and the tolerance of 1.5 frames still means something.
  ASSERT_GT(t, 0.3f);
  f.SetStock(3, 1);
  f.Time().IncreaseTime(-60.0f);  // room on the bar for what the stock is worth
  // Progress falls as time is added, so this reading is the ceiling that the landings have to go
  // below.
  const float progressBefore = f.Time().GetProgress();
  auto& strip = f.Level<Game::UI::IUIResourceDisplay>();
  const Engine::Vec3 foodCounter = strip.GetResourceIconPosition(EResourceType::Food);
  const Engine::Vec3 goldCounter = strip.GetResourceIconPosition(EResourceType::Gold);

  auto routine = f.Async().StartRoutine(win.Show());
  std::vector<std::pair<double, Engine::Vec3>> departures;
  std::vector<int> foodLeft;
  std::vector<float> progressAtLanding;
  int landed = 0, frames = 0;
  auto seen = f.Shown("FXDroppableResources");
  // An icon not seen before counts as a departure. An icon reused after landing would be missed,
  // but the last unit leaves at 3/4 t and the first lands at t, so none comes back in time.
  auto record = [&] {
    for (auto* icon : f.Shown("FXDroppableResources"))
      if (std::find(seen.begin(), seen.end(), icon) == seen.end()) {
        seen.push_back(icon);
        departures.emplace_back(frames * Frame, icon->Position());
        foodLeft.push_back(f.Stock().GetResourceCount(EResourceType::Food));
      }
  };
  // The first icon appears inside StartRoutine, before any step. Clearing the list and recording
  // at once enters it as the departure at time 0.
  seen.clear();
  record();
  bool ended = false;
  double endedAt = 0;
  // Waiting for the routine alone would be too short, because the last icons can still be in the
  // air when it ends.
  while ((!ended || win.Flights().FlyingCount() > 0) && frames < 200) {
    // A landing shows as a drop in this count across one step. Departures are over before the
    // first landing, so a new icon cannot hide one.
    const int flying = win.Flights().FlyingCount();
    f.World.Step();
    ++frames;
    record();
    if (win.Flights().FlyingCount() < flying) {
      ++landed;
      progressAtLanding.push_back(f.Time().GetProgress());
    }
    if (!ended && !f.Running(routine)) {
      ended = true;
      endedAt = frames * Frame;
    }
  }
  ASSERT_EQ(departures.size(), 4u) << "one icon per unit";
  EXPECT_EQ(departures[0].second, foodCounter);
  EXPECT_EQ(departures[2].second, foodCounter);
  EXPECT_EQ(departures[3].second, goldCounter) << "the stacks in the stock's order";
  // The first entry is 2, not 3, because the unit has already been taken from the stock when its
  // icon is first seen. The last entry belongs to the gold unit, which leaves food at 0.
  EXPECT_EQ(foodLeft, (std::vector<int>{2, 1, 0, 0})) << "a unit leaves the stock as its icon leaves";
  EXPECT_EQ(f.Stock().GetResourceCount(EResourceType::Gold), 0);
  for (size_t i = 1; i < departures.size(); ++i)
    EXPECT_NEAR(departures[i].first - departures[i - 1].first, t / 4, 1.5 * Frame) << "t / n apart";
  // With a t of 1.2 s, say, units leave at 0, 0.3, 0.6 and 0.9 s, the routine ends at 1.6 s and
  // the last icon lands at 2.1 s.
  EXPECT_NEAR(endedAt, 3 * (t / 4) + t / 4 + 0.4, 2 * Frame) << "the routine ends 0.4 s after the last wait";
  EXPECT_NEAR(frames * Frame, 3 * (t / 4) + t, 2 * Frame) << "the last icon lands after the routine, t after it left";
  EXPECT_EQ(landed, 4);
  EXPECT_LT(f.Time().GetProgress(), progressBefore) << "the landed units turned into time";
  ASSERT_EQ(progressAtLanding.size(), 4u);
  EXPECT_LT(progressAtLanding.front(), progressBefore);
  for (size_t i = 1; i < progressAtLanding.size(); ++i)
    EXPECT_LT(progressAtLanding[i], progressAtLanding[i - 1]) << "time grows with every landing";
}

TEST(FXWin, AnEmptyStockOnlyWaitsTheFinalPauseAndADroppedCoinRisesFromTheTimeBar) {
  WinLevel f;
  if (!f.Ready) return;
  auto& win = f.Level<Game::FX::FXWin>();
  f.SetStock(0, 0);
  auto routine = f.Async().StartRoutine(win.Show());
  // The expected 0.4 s is 12 frames, and the tolerance admits 11 to 13.
  EXPECT_NEAR(f.RunToEnd(routine) * Frame, 0.4, 1.5 * Frame);
  EXPECT_TRUE(f.Shown("FXDroppableResources").empty());

  // DropCoin is a plain call rather than a routine to start, and its coin must be on screen before
  // the next step.
  win.DropCoin();
  auto coins = f.Shown("FXDroppableResources");
  ASSERT_EQ(coins.size(), 1u);
  Engine::GameObject& coin = *coins.front();
  const Engine::Vec3 bar = f.Level<Game::UI::IUITimeDisplay>().GetTimeDisplayPosition();
  EXPECT_EQ(coin.Position(), bar);
  f.World.Step(2);
  EXPECT_EQ(f.SpriteOf(coin), "Coin0");
  // Together with the two steps above this makes 16 frames, about 0.53 s, just past the coin's
  // half second.
  f.World.Step(14);
  EXPECT_FALSE(coin.ActiveSelf()) << "gone after half a second";
  // The coin is already inactive here but keeps the position at which it finished, so the height
  // of its rise can still be read.
  EXPECT_NEAR(coin.Position().y, bar.y + 2, 1e-3f) << "two units up";
}

TEST(FXWin, TheLevelsEndStopsTheCountDownAndTakesItsIconsBack) {
  WinLevel f;
  if (!f.Ready) return;
  auto& win = f.Level<Game::FX::FXWin>();
  f.SetStock(5, 0);
  auto routine = f.Async().StartRoutine(win.Show());
  // Five frames are about 0.17 s, long enough for a unit to be in the air and shorter than a
  // flight, so nothing has landed yet.
  f.World.Step(5);
  ASSERT_GT(win.Flights().FlyingCount(), 0);
  const float progress = f.Time().GetProgress();
  // No step follows before the next checks, so Dispose itself has to take the icons back rather
  // than leave it to a later frame.
  win.Dispose();
  EXPECT_EQ(win.Flights().FlyingCount(), 0);
  EXPECT_TRUE(f.Shown("FXDroppableResources").empty());
  // Two more seconds of frames give a landing or a routine left behind the chance to show itself.
  f.World.Step(60);
  EXPECT_FALSE(f.Running(routine));
  // Exact equality holds because the fixture has paused the game: the timer does not run by
  // itself, so a change could come only from a landing.
  EXPECT_EQ(f.Time().GetProgress(), progress) << "nothing lands once the effect is gone";
}

}  // namespace
