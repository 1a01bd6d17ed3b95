/*
 * Runs a RemoteSettingsManager against scripted HTTP answers and a real temporary folder, and
 * checks which level and chest patches are applied and what is left on disk. A test builds a
 * RemoteWorld, registers the answers, writes a device copy if it needs one, then calls Start and
 * steps frames until the manager finishes. The device copy has to be there before Start, because
 * Initialize reads it. Server levels are merged over the device copy, a 404 deletes that copy, and
 * a failed transfer is tried again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "kernel/Helpers/BackgroundJob.h"
#include "platform/storage/Files.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using Game::Managers::ChestManager::ChestSetItemType;
using Game::Managers::RemoteSettingsManager::RemoteSettingsManager;

// Manager is declared after Files and so is destroyed before it, which matters because the manager
// is constructed with *Files.
struct RemoteWorld : ServicesTest::ServicesWorld {
  // The trailing slash is needed: LevelUrl and ChestUrl append "1.0/..." directly to this text.
  static constexpr const char* Url = "http://127.0.0.1:9/bucket/";
  RemoteWorld() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string, and
    // afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "remote-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Root = pattern;
    Files = std::make_unique<Storage::Files>(Root, engine->Log());
  }
  ~RemoteWorld() {
    // Manager is null if Start was not called. Disposing here, in the destructor's body, happens
    // while Files and its folder still exist, since members are destroyed after the body ends.
    if (Manager) Manager->Dispose();
    // The error_code overload keeps remove_all from throwing for a file system error; an exception
    // leaving a destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(Root, ec);
  }
  void Start() {
    // The version "1.0" must match the one in LevelUrl and ChestUrl, or the scripted answers would
    // not be found. The lambda reads NetworkUp at the time of the call, so a test can switch the
    // network while the manager runs.
    Manager = std::make_unique<RemoteSettingsManager>(Url, "1.0", Http, *Async, [this] { return NetworkUp; }, *Files,
                                                      engine->Log());
    Manager->Initialize();
  }
  bool RunToEnd() {
    // The limit of 100 steps turns a manager that never finishes into a failed assertion instead
    // of a hang. There is no sleep between steps, so work on another thread gets little real time
    // here.
    for (int i = 0; i < 100 && !Manager->IsFinished(); ++i) Step();
    return Manager->IsFinished();
  }
  std::string LevelUrl() const { return std::string(Url) + "1.0/patch_level.json"; }
  std::string ChestUrl() const { return std::string(Url) + "1.0/patch_chest.json"; }

  std::filesystem::path Root;
  std::unique_ptr<Storage::Files> Files;
  std::unique_ptr<RemoteSettingsManager> Manager;
  bool NetworkUp = true;
};

TEST(RemoteSettingsManager, PatchedTimesAndDefaults) {
  RemoteWorld world;
  // The fraction is cut off, not rounded: 200.9 is read as 200. Level 13 is not in the patch, so
  // its query gives back the caller's own 400.
  world.Http.Respond(world.LevelUrl(), 200, R"({"levels": {"12": {"level_time": 300, "level_gold_time": 200.9}}})");
  world.Http.Respond(world.ChestUrl(), 404);
  world.Start();
  ASSERT_TRUE(world.RunToEnd());
  EXPECT_EQ(world.Manager->GetLevelFullTime(12, 400), 300);
  EXPECT_EQ(world.Manager->GetLevelGoldTime(12, 250), 200);
  EXPECT_EQ(world.Manager->GetLevelFullTime(13, 400), 400);
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Get full time from remote settings."));
}

TEST(RemoteSettingsManager, BrokenOrOutOfRangePatchesApplyNotAtAll) {
  // The first four patches pair a sound level 1 with a bad level 2: a text for a number, a gold
  // time equal to the full time, negative times, and 1e12, which does not fit in 32 bits. In the
  // fifth, "5" and "05" are the same level twice. The last two have a key that is no number and a
  // text that is no JSON.
  const char* patches[] = {
      R"({"levels": {"1": {"level_time": 300, "level_gold_time": 200}, "2": {"level_time": "300", "level_gold_time": 1}}})",
      R"({"levels": {"1": {"level_time": 300, "level_gold_time": 200}, "2": {"level_time": 100, "level_gold_time": 100}}})",
      R"({"levels": {"1": {"level_time": 300, "level_gold_time": 200}, "2": {"level_time": -5, "level_gold_time": -9}}})",
      R"({"levels": {"1": {"level_time": 300, "level_gold_time": 200}, "2": {"level_time": 1e12, "level_gold_time": 9}}})",
      R"({"levels": {"5": {"level_time": 300, "level_gold_time": 200}, "05": {"level_time": 30, "level_gold_time": 20}}})",
      R"({"levels": {"x": {"level_time": 300, "level_gold_time": 200}}})",
      "not json",
  };
  for (const char* patch : patches) {
    RemoteWorld world;
    world.Http.Respond(world.LevelUrl(), 200, patch);
    world.Http.Respond(world.ChestUrl(), 404);
    world.Start();
    ASSERT_TRUE(world.RunToEnd());
    EXPECT_TRUE(world.Manager->LevelSettings().empty()) << patch;
    // Level 1 is sound in the first four patches, so getting the fallback 7 and not 300 shows that
    // the good half was not applied either.
    EXPECT_EQ(world.Manager->GetLevelFullTime(1, 7), 7) << patch;
    EXPECT_FALSE(world.LogSink->Entries().empty());
  }
}

TEST(RemoteSettingsManager, MergesTheServerPatchIntoTheDeviceCopyAndWritesItExactly) {
  RemoteWorld world;
  // The device knows levels 1 and 2, the server sends 2 and 3. After the merge level 1 comes from
  // the device, level 2 is the server's 210 in place of 200, and level 3 is new.
  world.Files->WriteText("patch_level.json",
                         RemoteSettingsManager::WriteLevelPatch({{1, 100, 50}, {2, 200, 100}}));
  world.Http.Respond(world.LevelUrl(), 200,
                     R"({"levels": {"2": {"level_time": 210, "level_gold_time": 110}, "3": {"level_time": 300, "level_gold_time": 150}}})");
  world.Http.Respond(world.ChestUrl(), 500);
  world.Start();
  // No frame has been stepped yet, so the 200 can only come from Initialize reading the small
  // device copy.
  EXPECT_EQ(world.Manager->GetLevelFullTime(2, 0), 200) << "the device copy applies at once";
  ASSERT_TRUE(world.RunToEnd());
  EXPECT_EQ(world.Manager->GetLevelFullTime(1, 0), 100);
  EXPECT_EQ(world.Manager->GetLevelFullTime(2, 0), 210);
  EXPECT_EQ(world.Manager->GetLevelGoldTime(3, 0), 150);
  // Compared byte for byte: levels in rising order, a line break after each opening brace, no
  // indentation and no line break at the end.
  EXPECT_EQ(*world.Files->ReadText("patch_level.json"),
            "{\n\"levels\": {\n"
            "\"1\": {\n\"level_time\": 100,\n\"level_gold_time\": 50\n},\n"
            "\"2\": {\n\"level_time\": 210,\n\"level_gold_time\": 110\n},\n"
            "\"3\": {\n\"level_time\": 300,\n\"level_gold_time\": 150\n}"
            "\n}\n}");
  // With no levels the line breaks around the list are still written, which leaves an empty line
  // between the braces.
  EXPECT_EQ(RemoteSettingsManager::WriteLevelPatch({}), "{\n\"levels\": {\n\n}\n}");
}

TEST(RemoteSettingsManager, LargePatchesAreReadOffTheFrameAndApplyWholeOnALaterOne) {
  // 6,000 levels: some 300 KB, past what a frame reads at once.
  constexpr int Count = 6000;
  // All levels share one full time, so a mixture of two patches shows up as soon as two levels
  // differ. The gold time 10 stays below both 300 and 400, as a valid patch requires.
  auto levels = [](int32_t fullTime) {
    std::vector<RemoteSettingsManager::RemoteLevelSettings> all;
    for (int32_t i = 0; i < Count; ++i) all.push_back({i, fullTime, 10});
    return all;
  };
  const std::string device = RemoteSettingsManager::WriteLevelPatch(levels(300));
  std::string server = RemoteSettingsManager::WriteLevelPatch(levels(400));
  // Guards the premise of the test: a text below this size would not count as large and would not
  // take the path tested here.
  ASSERT_GE(server.size(), Game::Helpers::LargeTextBytes);
  RemoteWorld world;
  world.Files->WriteText("patch_level.json", device);
  world.Http.Respond(world.LevelUrl(), 200, server);
  // The server's answer is held back until Release, so that the device copy can be seen applied on
  // its own first.
  world.Http.Hold(world.LevelUrl());
  world.Http.Respond(world.ChestUrl(), 404);
  world.Start();
  EXPECT_EQ(world.Manager->GetLevelFullTime(Count - 1, 7), 7) << "a large device copy is not read in the first frame";

  // Every frame sees the levels of no patch, of the device copy or of the server's, never a part.
  auto held = [&] {
    const auto& now = world.Manager->LevelSettings();
    if (now.empty()) return 0;
    EXPECT_EQ(now.size(), static_cast<size_t>(Count));
    EXPECT_EQ(now.front().FullTime, now.back().FullTime);
    return now.back().FullTime;
  };
  auto stepUntil = [&](int32_t fullTime) {
    // The sleep gives the background read real time to get on between frames; stepping alone could
    // use up the 5000 tries before it is done.
    for (int i = 0; i < 5000 && held() != fullTime; ++i) {
      world.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return held() == fullTime;
  };
  ASSERT_TRUE(stepUntil(300)) << "the device copy";
  world.Http.Release(world.LevelUrl());
  world.Step();
  EXPECT_EQ(held(), 300) << "the frame in which the server's patch lands does not read it";
  ASSERT_TRUE(stepUntil(400)) << "the server's patch, over the device copy";
  ASSERT_TRUE(world.RunToEnd());
  // The device copy holds what is held now (compared as levels: a whole-text diff is too slow here).
  auto stored = [](RemoteWorld& in) {
    std::string error;
    auto read = RemoteSettingsManager::ReadLevelPatch(*in.Files->ReadText("patch_level.json"), error);
    // Sorted so that the comparison with levels(), which counts up from 0, does not depend on the
    // order in which ReadLevelPatch returns them.
    std::sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.Level < b.Level; });
    return read;
  };
  EXPECT_TRUE(stored(world) == levels(400));

  // A large broken patch changes nothing, like a small one.
  RemoteWorld broken;
  broken.Files->WriteText("patch_level.json", device);
  // The last character was the closing brace. With a comma there, the text is well formed up to
  // its final byte, so the error appears only after all 6,000 levels have been read.
  server.back() = ',';
  broken.Http.Respond(broken.LevelUrl(), 200, server);
  broken.Http.Respond(broken.ChestUrl(), 404);
  broken.Start();
  // RunToEnd would not do here: its 100 steps have no sleep, and two large reads need real time.
  for (int i = 0; i < 5000 && !broken.Manager->IsFinished(); ++i) {
    broken.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(broken.Manager->IsFinished());
  EXPECT_EQ(broken.Manager->GetLevelFullTime(Count - 1, 7), 300);
  EXPECT_TRUE(stored(broken) == levels(300)) << "the device copy keeps what was held";
  // This message is expected although the server's patch was refused, because the levels already
  // held are what gets saved.
  EXPECT_TRUE(broken.LogSink->Contains(Engine::LogLevel::Info, "Level patch loaded and saved locally."));
  bool errorLogged = false;
  for (const auto& line : broken.LogSink->Entries()) errorLogged = errorLogged || line.Level == Engine::LogLevel::Error;
  EXPECT_TRUE(errorLogged) << "the parse error is logged on the main thread";
}

TEST(RemoteSettingsManager, ChestPatchesAndTheirDeletionOnAnErrorStatus) {
  RemoteWorld world;
  // The count 5.7 is cut to 5, and the lower-case "coin" is accepted as Coin. The empty "level"
  // list counts as no level chest sets at all.
  world.Files->WriteText("patch_chest.json", R"({"star": [[{"item": "coin", "count": 5.7, "weight": 2}]], "level": []})");
  world.Http.Respond(world.LevelUrl(), 404);
  world.Http.Respond(world.ChestUrl(), 404);
  // This file is here so that its deletion can be checked below; it holds no levels.
  world.Files->WriteText("patch_level.json", "{}");
  world.Start();
  EXPECT_TRUE(world.Manager->IsStarChestSetsAviable());
  EXPECT_FALSE(world.Manager->IsLevelChestSetsAviable());
  ASSERT_EQ(world.Manager->GetStarChestSets().size(), 1u);
  EXPECT_EQ(world.Manager->GetStarChestSets()[0].ChestItems[0].ItemType, ChestSetItemType::Coin);
  EXPECT_EQ(world.Manager->GetStarChestSets()[0].ChestItems[0].Count, 5);
  ASSERT_TRUE(world.RunToEnd());
  EXPECT_FALSE(world.Files->Exists("patch_chest.json"));
  EXPECT_FALSE(world.Files->Exists("patch_level.json"));
  EXPECT_TRUE(world.Manager->IsStarChestSetsAviable()) << "the cached sets stay for this run";
}

TEST(RemoteSettingsManager, AnUnknownItemOrAnAbsurdCountMakesTheChestPatchUnreadable) {
  // "Gem" is not a known item, and -1 is not a possible count.
  for (const char* patch : {R"({"level": [[{"item": "Gem", "count": 1, "weight": 1}]]})",
                            R"({"level": [[{"item": "Hammer", "count": -1, "weight": 1}]]})"}) {
    RemoteWorld world;
    world.Files->WriteText("patch_chest.json", R"({"level": [[{"item": "Hammer", "count": 1, "weight": 1}]]})");
    world.Http.Respond(world.LevelUrl(), 404);
    world.Http.Respond(world.ChestUrl(), 200, patch);
    world.Start();
    EXPECT_TRUE(world.Manager->IsLevelChestSetsAviable());
    ASSERT_TRUE(world.RunToEnd());
    // Unlike a broken level patch, which leaves the held levels in force, an unreadable chest
    // patch drops the sets read from the device copy. The file itself stays.
    EXPECT_FALSE(world.Manager->IsLevelChestSetsAviable()) << patch;
    EXPECT_TRUE(world.Files->Exists("patch_chest.json")) << "the device copy is left as it was";
  }
}

TEST(RemoteSettingsManager, RetriesAnIncompleteTransferAndWaitsForTheNetwork) {
  RemoteWorld world;
  world.NetworkUp = false;
  world.Http.FailWith(world.LevelUrl(), "Connection reset");
  world.Http.Respond(world.ChestUrl(), 200, R"({"level": [[{"item": "Hammer", "count": 2, "weight": 1}]]})");
  world.Start();
  world.Step(5);
  // While the network is down nothing is sent, so the scripted failure has not been used up or
  // even met yet.
  EXPECT_TRUE(world.Http.Requested().empty());
  world.NetworkUp = true;
  world.Step(5 + 4);  // the retry follows a second's pause
  // The first attempt and its repeat make two; the lower bound leaves room for further requests in
  // the same frames.
  EXPECT_GE(world.Http.Requested().size(), 2u);
  EXPECT_FALSE(world.Manager->IsFinished());
  // Replaces the scripted failure, so the next try succeeds. An empty "levels" object is a valid
  // patch and lets the run finish.
  world.Http.Respond(world.LevelUrl(), 200, R"({"levels": {}})");
  ASSERT_TRUE(world.RunToEnd());
  EXPECT_TRUE(world.Manager->IsLevelChestSetsAviable());
  // The chest patch is stored in a form of its own, not as received: no spaces, keys in
  // alphabetical order, and an empty "star" list although the server sent none.
  EXPECT_EQ(*world.Files->ReadText("patch_chest.json"), R"({"level":[[{"count":2,"item":"Hammer","weight":1}]],"star":[]})");
}

}  // namespace
