/*
 * Downloads level packs through curl from an HTTP server on loopback and follows them until they
 * are loaded, rejected or reported as errors. A test fills the server with pack files, starts it,
 * then starts the PackWorld on its address and asks the collector for level 30, which belongs to
 * pack 2. Transfers need real time while the game needs frames, so StepWithServer alternates short
 * sleeps with steps until a condition holds. Results are read from the collector, the files on the
 * device, the error count and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/net/CurlHttp.h"
#include "services/PackManager/PackManager.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/services/PackTestSupport.h"

namespace {

using namespace PackTest;

// Steps frames against a real server: each frame gives the transfers a moment.
template <typename F>
bool StepWithServer(PackWorld& world, F done) {
  // Gives up after 3000 steps, at least 3 s of real time.
  for (int i = 0; i < 3000 && !done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    world.Step();
  }
  // Asked once more because the last step may have met the condition. A predicate with side
  // effects therefore runs again after it has succeeded.
  return done();
}

TEST(PackManagerRealHttp, FirstStartThenPack2DownloadAndChecksumsFromALoopbackServer) {
  TestSupport::LoopbackHttpServer server;
  PackWorld world;
  PackFiles pack2 = MakePack(2, LevelsOf(2));
  // Only the checksum of pack 1 is served, not its bundles: the world has to load that pack
  // without downloading it.
  for (const PackFiles* p : {&world.Pack1, &pack2})
    server.AddFile("bucket/1.0/Windows/levelpack" + std::to_string(p->Number) + "_checksum", p->ChecksumText());
  server.AddFile("bucket/1.0/Windows/levelpack2", pack2.Scenes);
  server.AddFile("bucket/1.0/Windows/levelpack2_settings", pack2.Settings);
  // Packs 3 and 4 have no checksum file: the verification waits for them, retrying.
  ASSERT_EQ(server.Start(), "");
  Net::CurlHttp http;
  // Declared after the engine's world and the client it refers to, so it is destroyed before both.
  Net::HttpPolling polling(*world.engine, http);
  // The base address ends at the bucket, and the game adds version and platform itself: "/bucket/"
  // becomes "/bucket/1.0/Windows/levelpack2".
  world.Start(&http, server.Url("/bucket/"));

  ASSERT_TRUE(StepWithServer(world, [&] { return !world.Offline->IsLoading(); }));
  EXPECT_EQ(world.Collector->FindPack(1)->GetState(), LevelPack::EState::Loaded);
  EXPECT_EQ(world.Collector->FindPack(2), nullptr);

  EXPECT_EQ(world.Collector->TryLoadLevelPack(30), ECheckingPackState::Load);
  // Pack 1 is already in the list, so a size of 2 means that pack 2 has joined it.
  ASSERT_TRUE(StepWithServer(world, [&] { return world.Loaded.size() == 2; }));
  EXPECT_EQ(world.Collector->FindPack(2)->GetState(), LevelPack::EState::Loaded);
  EXPECT_TRUE(world.Collector->ContainsScene("level_30"));
  auto onDisk = world.Files->ReadText("Windows/levelpack2");
  ASSERT_TRUE(onDisk);
  EXPECT_EQ(*onDisk, pack2.Scenes);
  EXPECT_EQ(world.NetworkErrors, 0);
  EXPECT_FALSE(world.Verificator->IsVerification()) << "pack 3's checksum file is missing (404)";
}

// Pack 2 with a scene bundle of a few MB that does not compress, so it comes over many frames.
PackFiles LargePack2() {
  Bundle::BundleWriter scenes(LevelPackNames::SceneBundle(2), "1");
  for (int level : LevelsOf(2)) {
    nlohmann::json scene = {{"format", 1}, {"name", LevelPackNames::LevelSceneName(level)}, {"objects", nlohmann::json::array()}};
    scenes.AddScene(LevelPackNames::LevelScenePath(level), scene.dump());
  }
  // 6 MiB, that is 6,291,456 bytes, from a xorshift generator. The fixed start value gives the
  // same bundle on each run; it must not be zero, because zero would only ever produce zeros.
  std::vector<uint8_t> noise(6u * 1024 * 1024);
  uint32_t state = 2463534242u;
  for (uint8_t& byte : noise) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<uint8_t>(state);
  }
  scenes.Add("Assets/Levels/Shared/terrain.bin", Bundle::EntryType::Binary, std::move(noise));
  PackFiles pack = MakePack(2, LevelsOf(2));
  // Only the scene bundle is swapped for the large one; the settings bundle stays the ordinary
  // small one.
  pack.Scenes = ToText(scenes.ToBytes());
  return pack;
}

TEST(PackManagerRealHttp, DownloadProgressRisesWhileALargePackComes) {
  TestSupport::LoopbackHttpServer server;
  PackWorld world;
  PackFiles pack2 = LargePack2();
  ASSERT_GT(pack2.Scenes.size(), 6u * 1024 * 1024);
  server.AddFile("bucket/1.0/Windows/levelpack2", pack2.Scenes);
  server.AddFile("bucket/1.0/Windows/levelpack2_settings", pack2.Settings);
  ASSERT_EQ(server.Start(), "");
  Net::CurlHttp http;
  Net::HttpPolling polling(*world.engine, http);
  world.Start(&http, server.Url("/bucket/"));
  ASSERT_TRUE(StepWithServer(world, [&] { return !world.Offline->IsLoading(); }));
  Game::Managers::PackManager::PackManager manager(*world.Online, *world.Offline, world.Bus, *world.Collector);

  world.Collector->TryLoadLevelPack(30);
  std::vector<float> scenes;
  // The request above has created pack 2's entry, so FindPack(2) can be dereferenced here.
  // Progress is sampled only in the Created state, which keeps readings from later states out of
  // the list.
  ASSERT_TRUE(StepWithServer(world, [&] {
    if (world.Collector->FindPack(2)->GetState() == LevelPack::EState::Created)
      scenes.push_back(manager.GetDownloadProgress());
    return world.Loaded.size() == 2;
  }));
  ASSERT_FALSE(scenes.empty());
  for (float p : scenes) {
    EXPECT_GE(p, 0.0f);
    EXPECT_LE(p, 1.0f);
  }
  EXPECT_TRUE(std::is_sorted(scenes.begin(), scenes.end())) << "the scene bundle's progress never goes back";
  // The comparison is exact: at least one frame must still see the Created state with the whole
  // scene bundle received.
  EXPECT_EQ(scenes.back(), 1.0f);
  // Needed besides the order check, which a list such as 0, 0, 1 would pass as well.
  EXPECT_TRUE(std::any_of(scenes.begin(), scenes.end(), [](float p) { return p > 0.0f && p < 1.0f; }))
      << "seen part way, not only 0 and then 1";
  EXPECT_EQ(world.NetworkErrors, 0);
  EXPECT_EQ(world.Files->ReadText("Windows/levelpack2").value_or("").size(), pack2.Scenes.size());
}

// Upper-case hex, because the result is compared as text with the checksums the collector records.
std::string Md5Of(const std::string& bytes) {
  return Codec::Md5::HexUpper(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// A well-formed bundle of pack 2's name holding `levels` and a file of random bytes.
std::string NoisyBundle(const std::string& name, std::vector<int> levels, uint32_t seed) {
  Bundle::BundleWriter bundle(name, "1");
  // With no levels the bundle holds just the noise file, which is how the settings case uses it.
  for (int level : levels) {
    nlohmann::json scene = {{"format", 1}, {"name", LevelPackNames::LevelSceneName(level)}, {"objects", nlohmann::json::array()}};
    bundle.AddScene(LevelPackNames::LevelScenePath(level), scene.dump());
  }
  std::vector<uint8_t> noise(4096);
  for (uint8_t& byte : noise) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat after very few steps.
    byte = static_cast<uint8_t>(seed >> 24);
  }
  bundle.Add("Assets/Levels/Shared/noise.bin", Bundle::EntryType::Binary, std::move(noise));
  return ToText(bundle.ToBytes());
}

// Pack 2 as the server hands it out, against the checksum files the game read for this version.
struct ServedPack2 {
  const char* Name;
  std::string Scenes;
  std::string Settings;
  std::string Checksum2;          // the text of levelpack2_checksum
  bool ChecksumsArrive;           // false: levelpack4_checksum drops, the table never completes
  const char* RejectedFile;       // the file that must not take the device copy's place; null: accepted
};

// Three cases serve bytes that contradict a known checksum and must be refused. In the other two
// there is nothing to compare with, either because pack 2 is named nowhere or because the table is
// incomplete, and then even pack 1's bytes are accepted as pack 2.
TEST(PackManagerRealHttp, ADownloadedPackIsCheckedAgainstTheChecksumFilesOfItsVersion) {
  const PackFiles pack1 = MakePack(1, LevelsOf(1));
  const PackFiles pack2 = MakePack(2, LevelsOf(2));
  const ServedPack2 cases[] = {
      {"random scene bytes", NoisyBundle(LevelPackNames::SceneBundle(2), LevelsOf(2), 7), pack2.Settings,
       pack2.ChecksumText(), true, "levelpack2"},
      {"pack 1 served as pack 2", pack1.Scenes, pack1.Settings, pack2.ChecksumText(), true, "levelpack2"},
      {"random settings bytes", pack2.Scenes, NoisyBundle(LevelPackNames::SettingsBundle(2), {}, 9),
       pack2.ChecksumText(), true, "levelpack2_settings"},
      {"pack 2 named in no checksum file", pack1.Scenes, pack1.Settings, "", true, nullptr},
      {"before the checksum files arrive", pack1.Scenes, pack1.Settings, pack2.ChecksumText(), false, nullptr},
  };
  for (const ServedPack2& c : cases) {
    SCOPED_TRACE(c.Name);
    TestSupport::LoopbackHttpServer server;
    PackWorld world;
    const std::string folder = "bucket/1.0/Windows/";
    server.AddFile(folder + "levelpack1_checksum", world.Pack1.ChecksumText());
    server.AddFile(folder + "levelpack2_checksum", c.Checksum2);
    // Empty but present: a missing file would keep the verification waiting, as in the first test,
    // while an empty one completes the table without naming a pack.
    server.AddFile(folder + "levelpack3_checksum", "");
    server.AddFile(folder + "levelpack4_checksum", "");
    if (!c.ChecksumsArrive) server.DropConnectionsTo(folder + "levelpack4_checksum");
    server.AddFile(folder + "levelpack2", c.Scenes);
    server.AddFile(folder + "levelpack2_settings", c.Settings);
    ASSERT_EQ(server.Start(), "");
    // What a broken earlier attempt left on the device.
    ASSERT_TRUE(world.Files->CreateFolder("Windows"));
    // The text doubles as a marker: a rejected download that was written anyway would replace it.
    ASSERT_TRUE(world.Files->WriteText("Windows/levelpack2", "the copy on the device"));
    ASSERT_TRUE(world.Files->WriteText("Windows/levelpack2_settings", "the copy on the device"));
    Net::CurlHttp http;
    Net::HttpPolling polling(*world.engine, http);
    world.Start(&http, server.Url("/bucket/"));
    // In the incomplete case IsVerification() may be false before anything was asked, so the
    // request count proves that the fourth checksum was really tried.
    ASSERT_TRUE(StepWithServer(world, [&] {
      return !world.Offline->IsLoading() && world.Verificator->IsVerification() == c.ChecksumsArrive &&
             (c.ChecksumsArrive || server.RequestCount(folder + "levelpack4_checksum") > 0);
    }));
    world.Collector->TryLoadLevelPack(30);

    if (!c.RejectedFile) {
      ASSERT_TRUE(StepWithServer(world, [&] { return world.Loaded.size() == 2; }));
      EXPECT_EQ(world.Collector->FindPack(2)->Setting.MainCheckSum, Md5Of(c.Scenes)) << "recorded under its own MD5";
      continue;
    }
    // 20 s of game time: the file is fetched again after 1, 2, 4 and 8 s, and never kept.
    for (int i = 0; i < 80; ++i) {
      // 80 steps make 20 s of game time, 0.25 s each; the sleep gives the server real time to
      // answer.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      world.Step();
    }
    const std::string rejected = folder + c.RejectedFile;
    EXPECT_GE(server.RequestCount(rejected), 2) << "retried";
    // Leaving transfer time aside, fetches fall at 0, 1, 3, 7 and 15 s, which makes five. The next
    // would follow 16 s later, at 31 s, past the end of the loop, so six leaves one to spare.
    EXPECT_LE(server.RequestCount(rejected), 6) << "retried after a growing pause";
    EXPECT_EQ(world.Files->ReadText(std::string("Windows/") + c.RejectedFile).value_or(""), "the copy on the device");
    EXPECT_EQ(world.Loaded, std::vector<int>{1});
    EXPECT_NE(world.Collector->FindPack(2)->GetState(), LevelPack::EState::Loaded);
    world.Collector->SaveSettings();
    // The one entry is pack 1's.
    EXPECT_EQ(world.Collector->CurrentSettings().PackSettings.size(), 1u) << "pack 2 is not recorded";
    const auto entries = world.LogSink->Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const Engine::LogEntry& e) {
      return e.Level == Engine::LogLevel::Error && e.Text.find(" is not the checksum ") != std::string::npos;
    }));

    // Once the server hands out the right files, the next try takes them.
    server.AddFile(folder + "levelpack2", pack2.Scenes);
    // Both files are replaced, since in the case with pack 1's files the settings are wrong too.
    // The load is not requested again: the pending retry has to pick them up.
    server.AddFile(folder + "levelpack2_settings", pack2.Settings);
    ASSERT_TRUE(StepWithServer(world, [&] { return world.Loaded.size() == 2; }));
    EXPECT_EQ(world.Files->ReadText("Windows/levelpack2").value_or(""), pack2.Scenes);
    EXPECT_EQ(world.Collector->FindPack(2)->Setting.MainCheckSum, Md5Of(pack2.Scenes));
    EXPECT_EQ(world.Collector->FindPack(2)->Setting.SettingsCheckSum, Md5Of(pack2.Settings));
  }
}

TEST(PackManagerRealHttp, AMissingPackIsAWebRequestError) {
  TestSupport::LoopbackHttpServer server;
  ASSERT_EQ(server.Start(), "");
  Net::CurlHttp http;
  PackWorld world;
  Net::HttpPolling polling(*world.engine, http);
  world.Start(&http, server.Url("/bucket/"));
  world.Collector->TryLoadLevelPack(30);
  // The first test counts no network error despite its missing checksum files, so the error
  // awaited here comes from the pack request.
  ASSERT_TRUE(StepWithServer(world, [&] { return world.NetworkErrors >= 1; }));
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Error type: WebException"));
}

TEST(PackManagerRealHttp, ARefusedConnectionIsASocketError) {
  Net::CurlHttp http;
  PackWorld world;
  Net::HttpPolling polling(*world.engine, http);
  // No server is started in this test, so the free port has no listener and the connection fails
  // before any HTTP status can arrive. That is what sets this case apart from the 404 above.
  world.Start(&http, "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackTcpPort()) + "/");
  world.Collector->TryLoadLevelPack(30);
  ASSERT_TRUE(StepWithServer(world, [&] { return world.NetworkErrors >= 1; }));
  EXPECT_TRUE(world.LogSink->Contains(Engine::LogLevel::Info, "Error type: SocketException"));
}

}  // namespace
