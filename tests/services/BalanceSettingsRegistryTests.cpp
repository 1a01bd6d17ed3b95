/*
 * Packs two balance records into an in-memory "common" bundle, opens it through a
 * CommonBundleProvider and reads them back with the registry built on that provider. Both log to
 * the fixture's sink, so counting lines there shows whether a repeated lookup reports its failure
 * again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

#include "platform/bundle/BundleWriter.h"
#include "services/PackManager/BalanceSettingsRegistry.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

using Game::Managers::PackManager::BalanceSettingsRegistry;
using Game::Managers::PackManager::CommonBundleProvider;

TEST(BalanceSettingsRegistry, SharesEachAssetOfTheCommonBundleAndLogsAMissingOrBrokenOneOnce) {
  EngineFixture f;
  Bundle::BundleWriter writer("common", "1.0");
  writer.AddRecord(
      "Assets/Balance/obstacles.bush.json",
      nlohmann::json::parse(R"({"Give": [{"ResourceCount": 3}], "InteractionTime": 2, "WorkerCount": 1})"));
  // This record is valid JSON, so what refuses it is the check of the field's value and not the
  // parser.
  writer.AddRecord("Assets/Balance/obstacles.rock.json", nlohmann::json::parse(R"({"WorkerCount": -1})"));
  f.Data->Add("Windows/common", writer.ToBytes());
  auto& guard = f.World().Create("ResourceGuard").Add<Game::Managers::ResourceGuard::ResourceGuard>();
  FakeImageDecoder decoder;
  CommonBundleProvider bundles(guard, *f.Data, "Windows", decoder, f.engine->Async(), f.engine->Log());
  BalanceSettingsRegistry registry(bundles, f.engine->Log());

  const auto bush = registry.Find("obstacles.bush");
  ASSERT_NE(bush, nullptr);
  EXPECT_EQ(bush->Name, "obstacles.bush");
  EXPECT_EQ(bush->Give.at(0).ResourceCount, 3);
  // Compares pointers: the second lookup has to hand out the same object, not an equal copy.
  EXPECT_EQ(registry.Find("obstacles.bush"), bush);

  // Two rounds ask four times in total, yet the counts below expect one line per name.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(registry.Find("obstacles.tree"), nullptr);
    EXPECT_EQ(registry.Find("obstacles.rock"), nullptr);
  }
  EXPECT_EQ(f.LogSink->Count("No balance settings \"obstacles.tree\" at Assets/Balance/obstacles.tree.json"), 1);
  EXPECT_EQ(f.LogSink->Count("Assets/Balance/obstacles.rock.json field \"WorkerCount\": must not be negative"), 1);
  bundles.Dispose();
}
