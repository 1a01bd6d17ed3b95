// The booted game's analytics, promotion feed and games-services signals, as the content composes
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/di/SignalBus.h"
#include "services/Analytics/AnalyticsUserProperties.h"
#include "services/Analytics/IGameAnalytics.h"
#include "services/Analytics/Signals/AnalyticsLevelProgressSignal.h"
#include "services/Analytics/Systems/AttributionAnalyticsSystem.h"
#include "services/Analytics/Systems/EngineAnalyticsSystem.h"
#include "services/Analytics/Systems/ProductAnalyticsSystem.h"
#include "services/Analytics/Systems/SocialAnalyticsSystem.h"
#include "services/PromoServiceManager/PromoServiceManager.h"
#include "services/SocialPlatform/Signals/AchievementProgressedSignal.h"
#include "services/SocialPlatform/Signals/AchievementUnlockedSignal.h"
#include "services/SocialPlatform/Signals/ScoreReportedSignal.h"
#include "tests/frame/FrameTestWorld.h"
#include "tests/platform/storage/TempFolder.h"

namespace {

using namespace Game::Analytics;

// Asks the container for every IGameAnalytics and checks both the number and the order, then sends
// the application to the background and reads a file the services wrote.
TEST(AnalyticsBoot, TheGameBindsTheFourServicesInOrderAndTheirFilesFillWhenItGoesToTheBackground) {
  FrameTest::FrameTestWorld world;
  world.BootToMenu();
  // A fatal failure inside BootToMenu ends that function but not the test, so the test has to stop
  // by itself before it uses a half-booted world.
  if (testing::Test::HasFatalFailure()) return;
  const auto systems = world.App().ResolveAll<IGameAnalytics>();
  // Fatal, because the checks below index into the list.
  ASSERT_EQ(systems.size(), 4u);
  EXPECT_TRUE(dynamic_cast<EngineAnalyticsSystem*>(systems[0]));
  EXPECT_TRUE(dynamic_cast<SocialAnalyticsSystem*>(systems[1]));
  EXPECT_TRUE(dynamic_cast<AttributionAnalyticsSystem*>(systems[2]));
  EXPECT_TRUE(dynamic_cast<ProductAnalyticsSystem*>(systems[3]));
  EXPECT_TRUE(world.App().Resolve<AnalyticsUserProperties>().GetDictionary().Empty());
  EXPECT_TRUE(world.Bus().IsDeclared<Signals::AnalyticsLevelProgressSignal>());

  // The pause is only queued here. The game receives it in the next step, so the file is read
  // after that.
  world.Backend->QueueApplicationPause(true);
  world.Step();
  const auto folder = world.persistentFolder.Path() / "analytics";
  // Compares the whole file, one JSON object per line, so an extra event or another order fails as
  // well.
  EXPECT_EQ(TempFolder::ReadAll(folder / "social.jsonl"), "{\"call\":\"init\"}\n{\"call\":\"activate_app\"}\n");
  // Neither of these strings may turn up in a log line, whatever its level.
  for (const char* authored : {"hvlocal0attrib", "hvlocal0product0key"})
    for (const auto& entry : world.Log->Entries()) EXPECT_EQ(entry.Text.find(authored), std::string::npos);
}

TEST(AnalyticsBoot, ThePromotionFeedIsAskedForAtTheAuthoredAddressOnItsOwnObject) {
  FrameTest::FrameTestWorld world;
  world.BootToMenu();
  if (testing::Test::HasFatalFailure()) return;
  // The manager is a component of a scene object that bears its name, so it is looked up through
  // the world first and through the container further down.
  auto* object = world.engine->GetWorld().FindByName("PromoServiceManager");
  ASSERT_NE(object, nullptr);
  EXPECT_NE(object->Get<Game::Managers::PromoServiceManager::PromoServiceManager>(), nullptr);
  const auto& asked = world.http.Requested();
  // Exactly one request: a boot that never asks fails, and so does one that asks twice.
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "http://127.0.0.1:8642/promo/promo_mobile.xml"), 1);
  // Offline: nothing is published.
  EXPECT_FALSE(world.Resolve<Game::Managers::PromoServiceManager::PromoServiceManager>().isReady);
}

TEST(SocialPlatform, TheThreeSignalsAreDeclaredAndFiringThemWithNothingBoundIsHarmless) {
  namespace S = Game::Managers::SocialPlatform::Signals;
  FrameTest::FrameTestWorld world;
  world.BootToMenu();
  if (testing::Test::HasFatalFailure()) return;
  // Drops what the boot logged, so that the last check judges the three signals alone.
  world.Log->Clear();
  auto& bus = world.Bus();
  EXPECT_NO_THROW(bus.Fire(S::AchievementProgressedSignal{"collector", 3}));
  EXPECT_NO_THROW(bus.Fire(S::AchievementUnlockedSignal{"collector"}));
  EXPECT_NO_THROW(bus.Fire(S::ScoreReportedSignal{"leaderboard", 1200}));
  // A few frames let work that a signal put off until later show its errors too.
  world.Step(3);
  for (const auto& entry : world.Log->Entries()) EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Text;
}

}  // namespace
