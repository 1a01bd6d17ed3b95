#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/CurlHttp.h"
#include "services/RemoteSettingsManager/RemoteSettingsManager.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/services/PackTestSupport.h"

namespace {

using namespace PackTest;

// A file the game asks for at start-up, served by a real server that drops its connection without
// an answer: the game keeps asking, but with a growing pause, and says so once.
struct DroppedFile {
  const char* Name;
  std::string Path;  // under the server's root
  std::string WarningText;
  // Starts whatever asks for the file, against `http` and `url`.
  std::function<void(PackWorld&, Net::IHttp&, const std::string& url, std::unique_ptr<DI::IDisposable>& keep)> Start;
};

int Warnings(const PackWorld& world, const std::string& text) {
  int count = 0;
  for (const Engine::LogEntry& entry : world.LogSink->Entries())
    if (entry.Level == Engine::LogLevel::Warning && entry.Text.find(text) != std::string::npos) ++count;
  return count;
}

// Steps `seconds` of game time, giving the real transfers a moment each frame.
void StepGameSeconds(PackWorld& world, double seconds) {
  const int frames = static_cast<int>(seconds / PackWorld::FrameSeconds);
  for (int i = 0; i < frames; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step();
  }
}

TEST(DroppedConnectionRealHttp, AFileWhoseConnectionDropsIsAskedAgainAfterAGrowingPause) {
  using Game::Managers::RemoteSettingsManager::RemoteSettingsManager;
  const DroppedFile cases[] = {
      {"checksum file", "bucket/1.0/Windows/levelpack1_checksum", "levelpack1_checksum",
       [](PackWorld& world, Net::IHttp& http, const std::string& url, std::unique_ptr<DI::IDisposable>&) {
         world.Start(&http, url);
       }},
      {"level patch", "bucket/1.0/patch_level.json", "Level patch",
       [](PackWorld& world, Net::IHttp& http, const std::string& url, std::unique_ptr<DI::IDisposable>& keep) {
         auto manager = std::make_unique<RemoteSettingsManager>(url, "1.0", http, *world.Async, [] { return true; },
                                                                *world.Files, world.engine->Log());
         manager->Initialize();
         keep = std::move(manager);
       }},
  };
  for (const DroppedFile& c : cases) {
    SCOPED_TRACE(c.Name);
    TestSupport::LoopbackHttpServer server;
    server.DropConnectionsTo(c.Path);
    ASSERT_EQ(server.Start(), "");
    Net::CurlHttp http;
    PackWorld world;
    Net::HttpPolling polling(*world.engine, http);
    std::unique_ptr<DI::IDisposable> keep;
    c.Start(world, http, server.Url("/bucket/"), keep);

    // Tries after 0, 1, 3, 7, 15 and 31 s, give or take the frames each transfer takes.
    StepGameSeconds(world, 60.0);
    const int inFirstMinute = server.RequestCount(c.Path);
    EXPECT_GE(inFirstMinute, 4);
    EXPECT_LE(inFirstMinute, 8) << "asked again without a pause";
    // The pause stops growing at 30 s: two more tries in the next minute, give or take one.
    StepGameSeconds(world, 60.0);
    const int inSecondMinute = server.RequestCount(c.Path) - inFirstMinute;
    EXPECT_GE(inSecondMinute, 1) << "gave up";
    EXPECT_LE(inSecondMinute, 3);
    EXPECT_EQ(Warnings(world, c.WarningText), 1) << "one warning for the whole streak of failures";
    if (keep) keep->Dispose();
  }
}

}  // namespace
