// The small pieces the level auto-play's harness offers: the fixed level-settings record and the
// sample waypoint graph of the path tests.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "flow/Tests/Utils/TestLevelSettingsProvider.h"
#include "flow/Tests/Utils/TestPathUtils.h"
#include "kernel/Path/WayPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {

using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::Managers::PathService::WayPoint;
using Game::Tests::Utils::TestLevelSettingsProvider;
using Game::Tests::Utils::TestPathUtils;

TEST(TestLevelSettingsProvider, WithoutARecordItStopsWithItsMessageAndWithOneItGivesThatRecordForAnyLevel) {
  TestLevelSettingsProvider provider;
  // Counts callbacks, to show that the error comes instead of an answer and not after one.
  int calls = 0;
  try {
    provider.GetLevelSettings(0, [&](std::shared_ptr<LevelSettings>) { ++calls; });
    // Reached only if nothing was thrown; it ends the test, so the checks below do not run on a
    // false basis.
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Assert Hit! Call SetProvidedLevelSettings() first.");
  }
  EXPECT_EQ(calls, 0);

  auto record = std::make_shared<LevelSettings>();
  record->Level = 7;
  record->FullTime = 90;
  provider.SetProvidedLevelSettings(record);
  // The record says level 7, so asking for 0 and 42 shows that the requested level is not compared
  // with it.
  for (int level : {0, 7, 42}) {
    // Empty again in each round, so a callback that never ran cannot pass on the previous answer.
    // It is compared right after the call, so the answer must come before the call returns.
    std::shared_ptr<LevelSettings> given;
    provider.GetLevelSettings(level, [&](std::shared_ptr<LevelSettings> s) { given = std::move(s); });
    // Shared pointers are equal only when they point at the same object, so a copy of the record
    // would fail.
    EXPECT_EQ(given, record) << "level " << level;
  }
}

std::vector<std::string> LinkNames(const WayPoint& point) {
  std::vector<std::string> names;
  // Each link is followed without a check, so it must lead to a living way point.
  for (const auto& link : point.ConnectedWayPoints) names.push_back(link.Get()->GetGameObject().Name());
  return names;
}

TEST(TestPathUtils, TheSampleGraphHasItsEightPointsTheirLinksInOrderAndTwoBlockedPoints) {
  Engine::Engine engine;
  auto points = TestPathUtils::GetTestWayPoints(engine.GetWorld());
  ASSERT_EQ(points.size(), 8u);
  const Engine::Vec3 positions[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, -1, 0},
                                    {3, 0, 0}, {4, 0, 0}, {2, 2, 0}, {10, 10, 0}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("waypoint " + std::to_string(i));
    EXPECT_EQ(points[i]->GetGameObject().Name(), std::to_string(i));
    EXPECT_EQ(points[i]->GetGameObject().Position(), positions[i]);
    // Points 2 and 4 are the blocked ones, with one object each.
    EXPECT_EQ(points[i]->GetSceneObjectsCount(), i == 2 || i == 4 ? 1 : 0);
  }
  // The order within a row counts: point 4 names 3 before 2. Links are written from both ends, as
  // with 2 and 6, and point 7 has none, so it cannot be reached.
  const std::vector<std::vector<std::string>> links = {{"1"},      {"0", "2", "3"}, {"1", "4", "6"}, {"1", "4"},
                                                       {"3", "2", "5"}, {"4"},      {"2"},          {}};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LinkNames(*points[i]), links[i]) << "waypoint " << i;
}

}  // namespace
