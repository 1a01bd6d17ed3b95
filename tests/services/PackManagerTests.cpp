/*
 * Runs the level pack services inside a PackWorld, which stands in for the device's files, the
 * server, the profile and the signal bus. A test first sets up the packaged, stored and served
 * files, then calls Start, steps frames until a condition holds and checks states, signals and log
 * lines. A load begins at the collector, goes to the offline loader for files on the device or to
 * the online one for the server, and ends in the world's Loaded list. Checksum files arrive
 * separately through the verificator, and decide whether a pack stored under another version may
 * stay. Setup that the collector reads at start-up has to come before Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "kernel/GameManager/Signals/ApplicationPauseSignal.h"
#include "kernel/Helpers/BackgroundJob.h"
#include "services/PackManager/PackManager.h"
#include "services/PackManager/ScreenUnsleepHandler.h"
#include "services/SaveManager/ISaveStorage.h"
#include "tests/services/PackTestSupport.h"

namespace {

using namespace PackTest;
using EState = LevelPack::EState;

// A pack's address is base, version, platform and pack number joined by slashes, and the checksum
// address only adds a suffix. The version becomes part of a path, which is why one containing ".."
// is refused.
TEST(LevelPackNames, BuildsEveryNameFromNumbersVersionAndPlatformOnly) {
  EXPECT_EQ(LevelPackNames::PackUrl("http://h/b/", "1.2", "Windows", 3), "http://h/b/1.2/Windows/levelpack3");
  EXPECT_EQ(LevelPackNames::ChecksumUrl("http://h/b/", "1.2", "Windows", 3),
            "http://h/b/1.2/Windows/levelpack3_checksum");
  EXPECT_EQ(LevelPackNames::LevelScenePath(30), "Assets/Levels/30/level_30.json");
  EXPECT_EQ(LevelPackNames::LevelSettingsPath(30), "Assets/Levels/30/Resources/LevelSettings/Level30Settings.asset");
  EXPECT_EQ(LevelPackNames::LevelOfScene("level_12"), 12);
  // Text after the number is tolerated, so "level_12_b" still belongs to level 12, while a name
  // without a number gives nullopt instead of a default level.
  EXPECT_EQ(LevelPackNames::LevelOfScene("level_12_b"), 12);
  EXPECT_EQ(LevelPackNames::LevelOfScene("level_x"), std::nullopt);
  EXPECT_FALSE(LevelPackNames::IsSafeVersion("../1.0"));
  EXPECT_FALSE(LevelPackNames::IsSafeVersion(".."));
  EXPECT_TRUE(LevelPackNames::IsSafeVersion("2.0.15"));
}

TEST(LevelPackVerificator, CutsChecksumTextAtSeparatorsAndColons) {
  std::map<std::string, std::string, std::less<>> table;
  // Entries end at semicolons and at either kind of line break. In "c:3:extra" only the second
  // field is the checksum, and "nocolon" adds no entry, which leaves a, b and c.
  LevelPackVerificator::ParseChecksumText("a:1;b:2\r\nc:3:extra\nnocolon\n", table);
  // The size is checked before the lookups because operator[] on a map inserts a missing name and
  // would change the count.
  EXPECT_EQ(table.size(), 3u);
  EXPECT_EQ(table["a"], "1");
  EXPECT_EQ(table["b"], "2");
  EXPECT_EQ(table["c"], "3");
}

TEST(LevelPacksCollector, MapsLevelsToPacksAndQueuesNothingOutside) {
  PackWorld world;
  world.Start();
  // A pack holds 30 levels, so the number is level / 30 + 1: level 29 gives 1, level 30 gives 2
  // and level 119 gives 4. Levels outside 0 to 119 give 0, which stands for no pack.
  const std::pair<int, int> table[] = {{0, 1}, {29, 1}, {30, 2}, {119, 4}, {120, 0}, {-1, 0}};
  for (auto [level, pack] : table) EXPECT_EQ(world.Collector->PackOfLevel(level), pack) << level;
  EXPECT_EQ(world.Collector->TryLoadLevelPack(120), ECheckingPackState::None);
  EXPECT_EQ(world.Collector->TryLoadLevelPack(-1), ECheckingPackState::None);
  // Level 119 was mapped to pack 4 above, but mapping is only arithmetic: it must not create or
  // queue the pack.
  EXPECT_EQ(world.Collector->FindPack(4), nullptr);
}

TEST(LevelPacksCollector, FirstStartKnowsOnlyThePackagedPack1) {
  PackWorld world;
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] { return !world.Offline->IsLoading(); }));
  LevelPack* pack = world.Collector->FindPack(1);
  ASSERT_NE(pack, nullptr);
  EXPECT_TRUE(pack->Setting.IsStreamingAssets);
  EXPECT_EQ(pack->Setting.Version, "1.0");
  EXPECT_EQ(pack->GetState(), EState::Loaded);
  // Loaded holds pack numbers in the order they finished, so this checks both which packs loaded
  // and that none was reported twice.
  EXPECT_EQ(world.Loaded, std::vector<int>{1});
  EXPECT_TRUE(world.Started.empty()) << "a device load is no download";
  EXPECT_TRUE(world.Collector->ContainsScene("level_29"));
  EXPECT_FALSE(world.Collector->ContainsScene("level_30"));
  EXPECT_TRUE(world.Http.Requested().size() >= 1u) << "checksum files are asked for";
  // The main checksum is the upper-case MD5 of the whole scene bundle file, and a pack read from
  // the device has it filled in as well.
  EXPECT_EQ(pack->Setting.MainCheckSum, Codec::Md5::HexUpper(std::span(
                                             reinterpret_cast<const uint8_t*>(world.Pack1.Scenes.data()),
                                             world.Pack1.Scenes.size())));

  // The level's scene and settings come from the pack.
  Engine::AsyncOp op = world.Collector->GetCurrentScene("level_1");
  ASSERT_NE(op, nullptr);
  std::shared_ptr<Game::Managers::LevelSettingsManager::LevelSettings> settings;
  int calls = 0;
  world.Collector->GetLevelSettings(1, [&](auto record) {
    settings = record;
    ++calls;
  });
  // Level 45 is in pack 2 (45 / 30 + 1), which is not known on a first start. Both callbacks share
  // one counter, so a call from here would show up as a second one.
  world.Collector->GetLevelSettings(45, [&](auto) { ++calls; });  // no pack holds it: never called
  ASSERT_TRUE(world.StepUntil([&] { return op->IsDone() && calls > 0; }));
  // A few extra frames give a late or repeated callback time to arrive before the count is
  // compared with 1.
  world.Step(3);
  EXPECT_FALSE(op->HasError()) << op->Error();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->FullTime, 101);
  EXPECT_EQ(settings->Level, 1);
  EXPECT_EQ(calls, 1);
}

// A further pack packaged with the game (both of its files) is read from the device at start-up as
// pack 1 is, and nothing of it is downloaded; a pack of which only one file is packaged is not.
TEST(LevelPacksCollector, AFurtherPackagedPackIsReadFromTheDeviceAsPackOneIs) {
  PackWorld world;
  const PackFiles pack3 = MakePack(3, LevelsOf(3));
  world.Data->Add("Windows/levelpack3", std::vector<uint8_t>(pack3.Scenes.begin(), pack3.Scenes.end()));
  world.Data->Add("Windows/levelpack3_settings", std::vector<uint8_t>(pack3.Settings.begin(), pack3.Settings.end()));
  // Pack 4 gets a scene file without a settings file, which is the half-packaged case. Pack 3's
  // bytes will do, since the absent second file already rules the pack out.
  world.Data->Add("Windows/levelpack4", std::vector<uint8_t>(pack3.Scenes.begin(), pack3.Scenes.end()));
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] { return !world.Offline->IsLoading(); }));
  EXPECT_EQ(world.Loaded, (std::vector<int>{1, 3}));
  EXPECT_TRUE(world.Started.empty()) << "a device load is no download";
  LevelPack* three = world.Collector->FindPack(3);
  ASSERT_NE(three, nullptr);
  EXPECT_TRUE(three->Setting.IsStreamingAssets);
  EXPECT_EQ(three->GetState(), EState::Loaded);
  EXPECT_EQ(world.Collector->FindPack(2), nullptr) << "pack 2 stays on the server";
  EXPECT_EQ(world.Collector->FindPack(4), nullptr) << "its settings file is not packaged";
  EXPECT_TRUE(world.Collector->ContainsScene("level_60"));
  // Level 60 is the first of pack 3 (60 / 30 + 1). The pack is already loaded, so the answer is
  // Complete and no download starts.
  EXPECT_EQ(world.Collector->TryLoadLevelPack(60), ECheckingPackState::Complete);
  EXPECT_TRUE(world.Started.empty());
  // The search is for the settings bundle's name, because checksum files may be requested and
  // "levelpack3" alone would also match "levelpack3_checksum".
  for (const std::string& asked : world.Http.Requested())
    EXPECT_EQ(asked.find("levelpack3_settings"), std::string::npos) << asked;
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Load #3 pack local"));
}

TEST(LevelPacksCollector, StartUpRemovesWhatKilledDownloadsLeftAndNothingElse) {
  PackWorld world;
  ASSERT_TRUE(world.Files->CreateFolder("Windows"));
  // A leftover is a pack file's name followed by ".tmp-" and six characters. The kept names each
  // miss one part of that: the first has no suffix, the second has eight characters after the
  // dash, and the third does not start with a pack's name.
  const char* leftovers[] = {"Windows/levelpack2.tmp-Ab12Cd", "Windows/levelpack3_settings.tmp-x1y2z3"};
  const char* kept[] = {"Windows/levelpack2", "Windows/levelpack2.tmp-toolong1", "Windows/notes.tmp-abcdef"};
  for (const char* name : leftovers) ASSERT_TRUE(world.Files->WriteText(name, "half a pack"));
  for (const char* name : kept) ASSERT_TRUE(world.Files->WriteText(name, "kept"));
  world.Start();
  // No frame is stepped after Start, so the clean-up has to be finished by the time Start returns.
  for (const char* name : leftovers) EXPECT_FALSE(world.Files->Exists(name)) << name;
  for (const char* name : kept) EXPECT_TRUE(world.Files->Exists(name)) << name;
}

TEST(PackLoaderOfflineService, APackagedPackThatDoesNotLoadSaysWhyBeforeItIsAskedOfTheServer) {
  PackWorld world;
  // Half of the scene bundle keeps the file present but unreadable, so the loader takes the device
  // path first and fails there.
  const std::string truncated = world.Pack1.Scenes.substr(0, world.Pack1.Scenes.size() / 2);
  world.Data->Add("Windows/levelpack1", std::vector<uint8_t>(truncated.begin(), truncated.end()));
  world.Start();
  // Waiting for the online loader to be busy means the device attempt is over and the pack has
  // been passed on, so both log lines can be looked for.
  ASSERT_TRUE(world.StepUntil([&] { return world.Online->IsLoading(); }));
  const auto entries = world.LogSink->Entries();
  auto reason = std::find_if(entries.begin(), entries.end(), [](const Engine::LogEntry& e) {
    return e.Level == Engine::LogLevel::Warning && e.Text.starts_with("Level pack 1 on the device does not load: ");
  });
  auto redirect = std::find_if(entries.begin(), entries.end(),
                               [](const Engine::LogEntry& e) { return e.Text == "Redirect load pack # 1 to online"; });
  ASSERT_NE(reason, entries.end());
  EXPECT_GT(reason->Text.size(), std::string("Level pack 1 on the device does not load: ").size()) << "a reason";
  // Both iterators point into the same copied list, so comparing them compares the order of the
  // log lines: the reason comes before the redirect.
  EXPECT_LT(reason, redirect);
}

TEST(PackLoaderOnlineService, DownloadsPack2WithProgressAndSignalsOnce) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  world.Serve(pack2, "1.0");
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  // A held address gives no answer until it is released, which keeps the download in progress for
  // as long as the checks below need it.
  world.Http.Hold(LevelPackNames::PackUrl(PackWorld::Url, "1.0", "Windows", 2));
  world.Start();
  world.StepUntil([&] { return !world.Offline->IsLoading(); });

  EXPECT_EQ(world.Collector->TryLoadLevelPack(30), ECheckingPackState::Load);
  // Level 31 belongs to pack 2 as well, so the second request finds the pack and queues nothing.
  // Complete therefore means that there is nothing to start, not that the pack can be played.
  EXPECT_EQ(world.Collector->TryLoadLevelPack(31), ECheckingPackState::Complete) << "known, still downloading";
  Game::Managers::PackManager::PackManager manager(*world.Online, *world.Offline, world.Bus, *world.Collector);
  world.Step(3);
  EXPECT_TRUE(manager.IsLoadingLevelPack());
  EXPECT_FLOAT_EQ(manager.GetDownloadProgress(), 0.0f);
  world.Http.Release(LevelPackNames::PackUrl(PackWorld::Url, "1.0", "Windows", 2));
  std::vector<float> progress;
  ASSERT_TRUE(world.StepUntil([&] {
    // Progress is sampled each time the condition is evaluated, because the value 1 lasts only
    // until the settings bundle takes over.
    progress.push_back(manager.GetDownloadProgress());
    return world.Loaded.size() == 2;
  }));
  EXPECT_NE(std::find(progress.begin(), progress.end(), 1.0f), progress.end()) << "the scene bundle reached 1";
  // Started lists downloads only. Pack 1 came from the device and is missing here, though it is in
  // Loaded.
  EXPECT_EQ(world.Started, std::vector<int>{2});
  EXPECT_EQ(world.Loaded, (std::vector<int>{1, 2}));
  EXPECT_TRUE(world.Files->Exists("Windows/levelpack2"));
  EXPECT_TRUE(world.Files->Exists("Windows/levelpack2_settings"));
  EXPECT_TRUE(world.Collector->ContainsScene("level_59"));
  EXPECT_EQ(world.Collector->FindPack(2)->GetState(), EState::Loaded);
  EXPECT_FALSE(manager.IsLoadingLevelPack());

  // Saved after the signal: packs 1 and 2, in order.
  EXPECT_EQ(world.Collector->CurrentSettings().PackSettings.size(), 2u);
  EXPECT_EQ(world.Collector->CurrentSettings().PackSettings[1].Number, 2);
}

TEST(PackLoaderOnlineService, ProgressIsTheWholePercentOfTheCurrentFile) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  const std::string scenes = LevelPackNames::PackUrl(PackWorld::Url, "1.0", "Windows", 2);
  const std::string settings = scenes + "_settings";
  world.Serve(pack2, "1.0");
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  // Both files are held so that each phase can be examined by itself: first the scene bundle, then
  // the settings bundle.
  world.Http.Hold(scenes);
  world.Http.Hold(settings);
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] { return !world.Offline->IsLoading(); }));
  Game::Managers::PackManager::PackManager manager(*world.Online, *world.Offline, world.Bus, *world.Collector);
  world.Collector->TryLoadLevelPack(30);
  world.Step(2);
  ASSERT_TRUE(manager.IsLoadingLevelPack());
  EXPECT_FLOAT_EQ(manager.GetDownloadProgress(), 0.0f);

  struct Case {
    const char* Name;
    int64_t Received;
    int64_t Expected;
    float Progress;
  };
  // Progress is received * 100 / expected, cut to a whole percent and limited to 100. So 999 of
  // 1000 is 99.9 percent and shows 0.99, 1 of 1000 shows 0, and 1500 of 1000 shows 1. An expected
  // length of -1 or 0 gives 0 instead of a division.
  const Case cases[] = {
      {"no length announced", 5000, -1, 0.0f},
      {"an announced length of 0", 10, 0, 0.0f},
      {"a quarter", 250, 1000, 0.25f},
      {"whole percents, rounded down", 999, 1000, 0.99f},
      {"a server sending more than it announced", 1500, 1000, 1.0f},
      {"the first bytes", 1, 1000, 0.0f},
  };
  // The rows share one held request, so progress must follow the latest report alone: it drops
  // from 1 to 0 between the last two rows.
  for (const Case& c : cases) {
    world.Http.Progress(scenes, c.Received, c.Expected);
    world.Step(2);
    EXPECT_FLOAT_EQ(manager.GetDownloadProgress(), c.Progress) << c.Name;
  }

  // The scene bundle ends at 1; the settings bundle starts again from 0.
  world.Http.Progress(scenes, 600, 1000);
  world.Step(2);
  world.Http.Release(scenes);
  std::vector<float> seen;
  ASSERT_TRUE(world.StepUntil([&] {
    seen.push_back(manager.GetDownloadProgress());
    // LoadedBundle is the state between the two files: the scene bundle is finished and the
    // settings bundle is still held.
    return world.Collector->FindPack(2)->GetState() == EState::LoadedBundle;
  }));
  world.Step(2);
  EXPECT_FLOAT_EQ(manager.GetDownloadProgress(), 0.0f) << "the settings bundle has not begun";
  const auto whole = std::find(seen.begin(), seen.end(), 1.0f);
  ASSERT_NE(whole, seen.end()) << "the scene bundle reached 1";
  // The range ends one past the first 1.0 so that this value is included. The assertion before it
  // guarantees that whole is not the end, which whole + 1 relies on.
  EXPECT_TRUE(std::is_sorted(seen.begin(), whole + 1)) << "no step back within one file";
  // 30 of 40 is 75 percent, counted for the settings bundle alone and not for the pack as a whole.
  world.Http.Progress(settings, 30, 40);
  world.Step(2);
  EXPECT_FLOAT_EQ(manager.GetDownloadProgress(), 0.75f);
  world.Http.Release(settings);
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2; }));
  world.Step();
  EXPECT_FALSE(manager.IsLoadingLevelPack());
  EXPECT_FLOAT_EQ(manager.GetDownloadProgress(), 0.0f) << "nothing is loading";
}

TEST(PackLoaderOnlineService, FailedDownloadsAreClassifiedSignalledAndRetried) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  const std::string base = LevelPackNames::PackUrl(PackWorld::Url, "1.0", "Windows", 2);
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  world.Http.Respond(base, 500, "oops");
  // The settings file is served correctly throughout, so every failure below comes from the scene
  // bundle.
  world.Http.Respond(base + "_settings", 200, pack2.Settings);
  world.Start();
  world.Collector->TryLoadLevelPack(30);
  // Two errors after a single request show that the loader tries again by itself, without another
  // TryLoadLevelPack.
  ASSERT_TRUE(world.StepUntil([&] { return world.NetworkErrors >= 2; }));
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Error, "Error downloading bundle data: HTTP 500"));
  // A failed attempt puts the pack back to Created, from which the next attempt starts, and leaves
  // no file under the final name.
  EXPECT_EQ(world.Collector->FindPack(2)->GetState(), EState::Created);
  EXPECT_FALSE(world.Files->Exists("Windows/levelpack2"));

  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Error type: WebException"));

  // A 200 whose body is no bundle: a failed download, but not the network's fault, so no network
  // error (and no error window); nothing is written, and the file is fetched again after a wait.
  auto requestsOfBundle = [&] {
    return std::count(world.Http.Requested().begin(), world.Http.Requested().end(), base);
  };
  world.Http.Respond(base, 200, "<html>not found</html>");
  ASSERT_TRUE(world.StepUntil(
      [&] { return world.LogSink->Contains(Engine::LogLevel::Info, "Error type: InvalidDataException"); }));
  // Errors from the HTTP 500 phase are already counted, so the number is remembered here and must
  // not grow while the damaged body is served.
  const int networkErrors = world.NetworkErrors;
  const auto entries = world.LogSink->Entries();
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const Engine::LogEntry& e) {
    return e.Level == Engine::LogLevel::Error && e.Text.starts_with("Error downloading bundle data: not a bundle: ");
  }));
  EXPECT_EQ(world.Collector->FindPack(2)->GetState(), EState::Created);
  EXPECT_FALSE(world.Files->Exists("Windows/levelpack2"));
  const auto asked = requestsOfBundle();
  // Seconds divided by the length of a frame gives frames. One second is taken off so that the
  // steps end shortly before the wait does, when no new request may have been made.
  const int almost = static_cast<int>((PackLoaderOnlineService::DamagedRetrySeconds - 1) / PackWorld::FrameSeconds);
  world.Step(almost);
  EXPECT_EQ(requestsOfBundle(), asked) << "a damaged file is not fetched again at once";
  ASSERT_TRUE(world.StepUntil([&] { return requestsOfBundle() > asked; }, 20));
  world.Step(10);
  EXPECT_EQ(world.NetworkErrors, networkErrors) << "damaged twice, and never a network error";

  // No room: the loader waits; then a write that fails is a storage error.
  world.SpaceFree = false;
  world.Http.Respond(base, 200, pack2.Scenes);
  world.Step(10);
  EXPECT_EQ(world.Collector->FindPack(2)->GetState(), EState::Created);
  world.SpaceFree = true;
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2; }));
  // The pack went through an HTTP error, damaged files and a full device, yet the start signal was
  // sent only for the first attempt.
  EXPECT_EQ(world.Started, std::vector<int>{2}) << "once per pack, not per attempt";
  EXPECT_EQ(world.SpaceErrors, 0);
  EXPECT_EQ(world.NetworkErrors, networkErrors);
}

TEST(PackLoaderOnlineService, AWriteFailureIsAStorageError) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  world.Serve(pack2, "1.0");
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  // A folder where the file should go makes the write fail.
  world.Files->CreateFolder("Windows/levelpack2/blocker");
  world.Start();
  world.Collector->TryLoadLevelPack(30);
  ASSERT_TRUE(world.StepUntil([&] { return world.SpaceErrors >= 1; }));
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Error type: IOException"));
  // The bytes arrived and only storing them failed, so the failure counts as a storage error and
  // not as a network one.
  EXPECT_EQ(world.NetworkErrors, 0);
  // With the folder gone the file can be written. Nothing is requested again here, so the load
  // finishes through the loader's own retry.
  world.Files->DeleteRecursive("Windows/levelpack2");
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2; }));
}

TEST(PackLoaderOnlineService, QueueOrderAndRemovingTheHead) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  PackFiles pack3 = MakePack(3, LevelsOf(3));
  world.Serve(pack2, "1.0");
  world.Serve(pack3, "1.0");
  world.ServeChecksums({world.Pack1, pack2, pack3}, "1.0");
  world.Start();
  world.StepUntil([&] { return !world.Offline->IsLoading(); });
  // Level 60 is in pack 3 and level 30 in pack 2. Pack 3 is requested first, so downloads follow
  // the order of the requests and not the pack numbers.
  world.Collector->TryLoadLevelPack(60);
  world.Collector->TryLoadLevelPack(30);
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 3; }));
  EXPECT_EQ(world.Started, (std::vector<int>{3, 2}));
  EXPECT_EQ(world.Loaded, (std::vector<int>{1, 3, 2}));

  // Removing the only queued pack while it downloads leaves the loader idle.
  LevelPack lone(4, "1.0", false, *world.Place);
  world.Http.Hold(LevelPackNames::PackUrl(PackWorld::Url, "1.0", "Windows", 4));
  world.Online->Load(lone);
  world.Step(2);
  EXPECT_TRUE(world.Online->IsLoading());
  world.Online->Remove(lone);
  // There is no step after Remove: the loader has to be idle as soon as the call returns.
  EXPECT_FALSE(world.Online->IsLoading());
}

// A pack 2 downloaded under version "A", the game now at "B".
struct RevalidationWorld {
  // The files and the profile's record are in place before the test calls Start, because the
  // collector takes its packs from the active profile there. With serverMatches false the server
  // offers a pack 2 with other content, so its checksum differs from that of the stored files.
  RevalidationWorld(bool serverMatches) : world("B") {
    pack2 = MakePack(2, LevelsOf(2));
    world.Files->CreateFolder("Windows");
    world.Files->WriteText("Windows/levelpack2", pack2.Scenes);
    world.Files->WriteText("Windows/levelpack2_settings", pack2.Settings);
    world.Saves.CreateStorage("p", "p");
    world.Saves.SetActiveStorage("p");
    PackCollectorRecord record;
    // The fields are number, version, scene checksum, settings checksum and whether the pack is
    // packaged. Both checksums are left empty, so the record itself holds nothing to compare with
    // the server's.
    record.PackSettings.push_back({1, "A", std::nullopt, std::nullopt, true});
    record.PackSettings.push_back({2, "A", std::nullopt, std::nullopt, false});
    world.Saves.GetActiveStorage()->SetPackCollectorSettings(record.ToRecord());
    PackFiles served = serverMatches ? pack2 : MakePack(2, LevelsOf(2), 500);
    world.ServeChecksums({world.Pack1, served}, "B");
    world.Serve(served, "B");
  }
  PackWorld world;
  // The files stored on the device, which in the mismatch case are not the ones the server offers.
  PackFiles pack2;
};

TEST(LevelPacksCollector, APackOfAnotherVersionIsRevalidatedAndKeptOnAMatch) {
  RevalidationWorld r(true);
  PackWorld& world = r.world;
  world.NetworkUp = false;  // the checksum files have not arrived yet
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2; }));
  LevelPack* pack2 = world.Collector->FindPack(2);
  // The pack's files are loaded, but it waits in Revalidated until the checksums can confirm it.
  EXPECT_EQ(pack2->GetState(), EState::Revalidated);
  EXPECT_EQ(world.Collector->FindPack(1)->GetState(), EState::Loaded) << "pack 1 is never revalidated";
  EXPECT_TRUE(world.Collector->ContainsScene("level_30"));
  world.Saves.GetActiveStorage()->SetCurrentLevel(30);
  // Level 30 belongs to pack 2. Its scene can already be found, yet the current pack does not
  // count as loaded while it is Revalidated.
  EXPECT_FALSE(world.Collector->IsLoadedCurrentLevelPack());

  world.NetworkUp = true;
  ASSERT_TRUE(world.StepUntil([&] { return world.Verificator->IsVerification(); }));
  // With the checksums present, a request for one of the pack's levels gives Complete and finds it
  // in Loaded, with nothing downloaded.
  EXPECT_EQ(world.Collector->TryLoadLevelPack(30), ECheckingPackState::Complete);
  EXPECT_EQ(pack2->GetState(), EState::Loaded);
  EXPECT_EQ(pack2->Setting.Version, "A") << "a validated pack keeps its version";
  EXPECT_TRUE(world.Collector->IsLoadedCurrentLevelPack());
  EXPECT_TRUE(world.Started.empty());
}

TEST(LevelPacksCollector, AMismatchDeletesThePackAndDownloadsItUnderTheNewVersion) {
  RevalidationWorld r(false);
  PackWorld& world = r.world;
  world.Start();
  // Both conditions are needed: pack 2 must be loaded from the device and the checksums must have
  // arrived before the request can find the mismatch.
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2 && world.Verificator->IsVerification(); }));
  EXPECT_EQ(world.Collector->TryLoadLevelPack(30), ECheckingPackState::Load);
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Remove #2 pack from device"));
  // Loaded counts signals and not distinct packs: pack 1, the old pack 2 and the downloaded pack 2
  // make three.
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 3; }));
  LevelPack* pack2 = world.Collector->FindPack(2);
  EXPECT_EQ(pack2->GetState(), EState::Loaded);
  EXPECT_EQ(pack2->Setting.Version, "B");
  EXPECT_EQ(world.Started, std::vector<int>{2});
}

TEST(LevelPackVerificator, AnErrorStatusIsNoChecksumData) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  // The body is a well-formed checksum line, so only the status 404 can be the reason for refusing
  // it.
  world.Http.Respond(LevelPackNames::ChecksumUrl(PackWorld::Url, "1.0", "Windows", 2), 404,
                     "levelpack2:00000000000000000000000000000000");
  world.Start();
  world.Step(20);
  EXPECT_FALSE(world.Verificator->IsVerification()) << "the 404 is asked for again, not parsed";
}

TEST(LevelPackVerificator, ALargeChecksumFileIsReadOffTheFrameAndKeepsTheFirstChecksumOfAName) {
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  world.ServeChecksums({world.Pack1, pack2}, "1.0");
  // Pack 2's file, padded past what a frame reads at once, names its bundle again at the end.
  std::string large = pack2.ChecksumText();
  while (large.size() < Game::Helpers::LargeTextBytes + 1000) large += ";filler" + std::to_string(large.size()) + ":0";
  // The bundle is named a second time with another value. The entry read first has to win, so this
  // one must have no effect.
  large += "\nlevelpack2:ffffffffffffffffffffffffffffffff";
  world.Http.Respond(LevelPackNames::ChecksumUrl(PackWorld::Url, "1.0", "Windows", 2), 200, large);
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] {
    // The text is read on another thread, which needs real time and not just frames. The short
    // sleep keeps the steps from running out before that job is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return world.Verificator->IsVerification();
  }, 5000));
  // "levelpack2:" is 11 characters long, and the 32 after it are the MD5 in hexadecimal.
  EXPECT_EQ(world.Verificator->FindChecksum("levelpack2"), pack2.ChecksumText().substr(11, 32));
  EXPECT_EQ(world.Verificator->FindChecksum("levelpack1"), world.Pack1.ChecksumText().substr(11, 32))
      << "the files before the large one are kept";
  // The first filler was named with the size the text had before any padding. Finding it shows
  // that the padding was parsed as well.
  EXPECT_TRUE(world.Verificator->FindChecksum("filler" + std::to_string(pack2.ChecksumText().size())).has_value());
}

TEST(LevelPacksCollector, ARecordedPackWhoseFilesAreGoneIsDownloadedAgain) {
  PackWorld world;
  PackFiles pack3 = MakePack(3, LevelsOf(3));
  world.Serve(pack3, "1.0");
  world.ServeChecksums({world.Pack1, pack3}, "1.0");
  world.Saves.CreateStorage("p", "p");
  world.Saves.SetActiveStorage("p");
  PackCollectorRecord record;
  record.PackSettings.push_back({1, "1.0", std::nullopt, std::nullopt, true});
  // The profile claims that pack 3 was downloaded, but none of its files are put on the device, so
  // the offline loader has to pass it on.
  record.PackSettings.push_back({3, "0.9", std::nullopt, std::nullopt, false});
  world.Saves.GetActiveStorage()->SetPackCollectorSettings(record.ToRecord());
  world.Start();
  ASSERT_TRUE(world.StepUntil([&] { return world.Loaded.size() == 2; }));
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Redirect load pack # 3 to online"));
  // The server offers the pack only under "1.0", so the address uses the game's version while the
  // pack's own setting stays at "0.9".
  EXPECT_EQ(world.Collector->FindPack(3)->Setting.Version, "0.9") << "keeps the version it was recorded with";

  // The record round-trips through the profile.
  auto saved = PackCollectorRecord::FromRecord(world.Saves.GetActiveStorage()->GetPackCollectorSettings());
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->PackSettings.size(), 2u);
  EXPECT_EQ(saved->PackSettings[1].Number, 3);
  EXPECT_EQ(saved->PackSettings[1].MainCheckSum, world.Collector->FindPack(3)->Setting.MainCheckSum);
}

TEST(PackManager, SavesOnlyWhenSentToTheBackground) {
  PackWorld world;
  world.Bus.DeclareSignal<Game::Managers::GameManager::Signals::ApplicationPauseSignal>();
  world.Start();
  Game::Managers::PackManager::PackManager manager(*world.Online, *world.Offline, world.Bus, *world.Collector);
  manager.Initialize();
  // Saves are counted from this point, so any made during start-up do not matter.
  const int before = world.Saves.SaveCount();
  world.Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{false});
  EXPECT_EQ(world.Saves.SaveCount(), before);
  world.Bus.Fire(Game::Managers::GameManager::Signals::ApplicationPauseSignal{true});
  EXPECT_EQ(world.Saves.SaveCount(), before + 1);
  manager.Dispose();
  // Dispose saves once more, in addition to the save made on the pause signal, hence two in total.
  EXPECT_EQ(world.Saves.SaveCount(), before + 2);
}

}  // namespace

namespace {

TEST(ScreenUnsleepHandler, AwakeWhileAnyStartedPackIsNotLoaded) {
  PackTest::PackWorld world;
  // Collects every value the handler passes on, where true keeps the screen awake.
  std::vector<bool> calls;
  Game::Managers::PackManager::ScreenUnsleepHandler handler(world.Bus, [&](bool never) { calls.push_back(never); },
                                                            world.engine->Log());
  handler.Initialize();
  using Game::Managers::PackManager::Signals::LoadedLevelPackSignal;
  using Game::Managers::PackManager::Signals::StartedLoadingLevelPackSignal;
  world.Bus.Fire(StartedLoadingLevelPackSignal{2});
  world.Bus.Fire(StartedLoadingLevelPackSignal{3});
  world.Bus.Fire(LoadedLevelPackSignal{2});
  // Each signal gives one call that tells whether packs are still pending: {2}, {2, 3} and then
  // {3} all give true. Initialize adds no call of its own. Only when pack 3 has loaded does the
  // list become empty and the value false.
  EXPECT_EQ(calls, (std::vector<bool>{true, true, true}));
  world.Bus.Fire(LoadedLevelPackSignal{3});
  EXPECT_EQ(calls.back(), false);
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Screen can sleep"));
  world.Bus.Fire(LoadedLevelPackSignal{1});  // a device load: the list stays empty
  EXPECT_TRUE(handler.LoadingPacks().empty());
  handler.Dispose();
}

}  // namespace
