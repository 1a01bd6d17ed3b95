// The two other sources of level settings: the common bundle and the packaged data.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/bundle/BundleWriter.h"
#include "platform/core/Assets.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/core/World.h"
#include "rules/LevelSettingsManager/LevelSettingsProviderFromBundle.h"
#include "rules/LevelSettingsManager/LevelSettingsProviderFromResources.h"
#include "services/PackManager/CommonBundleProvider.h"
#include "services/ResourceGuard/ResourceGuard.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/platform/render/FakeImageDecoder.h"

namespace {

using Game::Managers::LevelSettingsManager::LevelSettings;
using Game::Managers::LevelSettingsManager::LevelSettingsProviderFromBundle;
using Game::Managers::LevelSettingsManager::LevelSettingsProviderFromResources;

// The folder name is joined to the macro at compile time, so GAME_SOURCE_DIR must be a string
// literal. The data is read from the source tree, whatever directory the test runs in.
constexpr const char* PackagedFolder = GAME_SOURCE_DIR "/tests/rules/data/packaged";

// A file that is missing or misspelled leaves an empty stream, and parsing that throws. The test
// then fails here instead of going on with an empty record.
nlohmann::json Record(const char* name) {
  std::ifstream in(std::string(PackagedFolder) + "/LevelSettings/" + name);
  return nlohmann::json::parse(in);
}

// What each level's answer was: none yet, or the record (null when the level has none).
struct Answers {
  // Filled in the order the answers arrive, which the checks below take to be the order of the
  // requests. A null entry is an answer too, namely that the level has no usable record.
  std::vector<std::shared_ptr<LevelSettings>> Got;
  int Calls = 0;
  Game::Managers::LevelSettingsManager::LevelSettingsCallback Take() {
    // The callback holds a pointer to this object, so an Answers must stay in place, neither moved
    // nor destroyed, for as long as a provider may still call it.
    return [this](std::shared_ptr<LevelSettings> settings) {
      ++Calls;
      Got.push_back(std::move(settings));
    };
  }
};

// Level 3's record, level 4's path holding a record of another type, nothing for level 5.
void ExpectTheThreeLevels(const Answers& answers) {
  // Stops this helper before it reads entries that never came. Exactly 3 answers also means that
  // the levels without a usable record were answered and not passed over in silence.
  ASSERT_EQ(answers.Calls, 3);
  ASSERT_NE(answers.Got[0], nullptr);
  EXPECT_EQ(answers.Got[0]->Level, 3);
  EXPECT_EQ(answers.Got[0]->FullTime, 300);
  ASSERT_EQ(answers.Got[0]->ResourcesOnStart.size(), 1u);
  EXPECT_EQ(answers.Got[0]->ResourcesOnStart[0].ResourceCount, 5);
  EXPECT_EQ(answers.Got[1], nullptr) << "not a LevelSettings record";
  EXPECT_EQ(answers.Got[2], nullptr) << "no record";
}

TEST(LevelSettingsProviderFromBundle, ReadsTheLevelsRecordAtItsPathInTheCommonBundle) {
  // The level number occurs twice in the path, as a folder and in the file name; a number of two
  // digits shows that neither is padded or cut.
  EXPECT_EQ(LevelSettingsProviderFromBundle::AssetPath(12),
            "Assets/Levels/12/Resources/LevelSettings/Level12Settings.asset");
  EngineFixture world;
  Bundle::BundleWriter writer("common", "1.0");
  writer.AddRecord(LevelSettingsProviderFromBundle::AssetPath(3), Record("Level3Settings.json"));
  writer.AddRecord(LevelSettingsProviderFromBundle::AssetPath(4), Record("Level4Settings.json"));
  // The bundle is put under the folder "Windows", the same name the provider gets below. If the
  // two differed, the bundle would not be found and none of the levels would have a record.
  world.Data->Add("Windows/common", writer.ToBytes());
  auto& guard = world.World().Create("ResourceGuard").Add<Game::Managers::ResourceGuard::ResourceGuard>();
  FakeImageDecoder decoder;
  Game::Managers::PackManager::CommonBundleProvider bundle(guard, *world.Data, "Windows", decoder,
                                                           world.engine->Async(), world.engine->Log());
  LevelSettingsProviderFromBundle provider(bundle, world.engine->Log());

  Answers answers;
  for (int level : {3, 4, 5}) provider.GetLevelSettings(level, answers.Take());
  world.Step(3);
  ExpectTheThreeLevels(answers);

  // Asked again, then disposed before the answer: the call back is dropped.
  Answers late;
  // One request is pending when the provider is disposed and one comes afterwards. Neither may
  // call back, not even with null, because the receiver may be gone by then.
  provider.GetLevelSettings(6, late.Take());
  provider.Dispose();
  provider.GetLevelSettings(3, late.Take());
  world.Step(3);
  EXPECT_EQ(late.Calls, 0);
}

TEST(LevelSettingsProviderFromResources, ReadsThePackagedRecordInALaterStepAndNothingOnceDisposed) {
  EXPECT_EQ(LevelSettingsProviderFromResources::ResourcePath(7), "LevelSettings/Level7Settings.json");
  Engine::FolderPackagedData packaged(PackagedFolder);
  Engine::Assets assets(packaged);
  // The queue belongs to the test, so nothing is answered until Poll is called. That is what makes
  // it possible to check the moment before the answer.
  Engine::AsyncQueue async;
  Engine::Log log;
  auto lines = std::make_shared<Engine::CapturingLogSink>();
  log.AddSink(lines);
  LevelSettingsProviderFromResources provider(assets, async, log);

  Answers answers;
  for (int level : {3, 4, 5}) provider.GetLevelSettings(level, answers.Take());
  EXPECT_EQ(answers.Calls, 0) << "answered in a later step";
  async.Poll();
  ExpectTheThreeLevels(answers);
  const auto logged = lines->Entries();
  // A record of the wrong type gives the caller the same null as a missing one. The error naming
  // the file is what tells the two apart.
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [](const Engine::LogEntry& e) {
    return e.Level == Engine::LogLevel::Error && e.Text.find("LevelSettings/Level4Settings.json") != std::string::npos;
  }));

  Answers late;
  provider.GetLevelSettings(3, late.Take());
  provider.Dispose();
  // The request made before Dispose is still in the queue, so this poll gives it its chance to
  // answer. The second poll does the same for the request made afterwards.
  async.Poll();
  provider.GetLevelSettings(3, late.Take());
  async.Poll();
  EXPECT_EQ(late.Calls, 0);
}

}  // namespace
