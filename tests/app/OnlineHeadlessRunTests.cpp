// The game program's --online: a headless run that reaches the content server (a local one on a free
// port, serving the content build's server folder) fetches pack 2 when its level 15 is asked for and
// plays it; without --online the same run asks the server nothing and refuses the level.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/LocalContentServer.h"
#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;

TEST(OnlineHeadlessRun, FetchesPackTwoForItsLevelOnlyWhenOnline) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TestSupport::LoopbackHttpServer server;
  ASSERT_EQ(server.Start(), "");
  LevelPlay::ServeContentBuild(server, built);
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  fs::copy(built.Data(), data, fs::copy_options::recursive);
  LevelPlay::PointBootSceneAt(data, server.Url("/"));
  const std::string game = "'" + (fs::path(GAME_BINARY_DIR) / "bin" / "game").string() + "' --headless --level 15 --frames 20000 --data '" + data.string() + "'";
  const std::string pack = std::string(FrameTest::BuiltContent::Version) + "/Windows/levelpack2";

  const auto offline = ContentBuilderTest::RunCommand(game);
  EXPECT_EQ(offline.ExitCode, 2) << offline.Output;
  EXPECT_NE(offline.Output.find("game: level 15 is in no level pack on this device"), std::string::npos) << offline.Output;
  EXPECT_EQ(server.RequestCount(), 0) << "an offline run asks the server nothing";

  const auto online = ContentBuilderTest::RunCommand(game + " --online");
  EXPECT_EQ(online.ExitCode, 0) << online.Output;
  const size_t fetching = online.Output.find("level 15: fetching its pack from the content server");
  const size_t started = online.Output.find("level 15: play started");
  EXPECT_NE(fetching, std::string::npos) << online.Output;
  EXPECT_NE(started, std::string::npos) << online.Output;
  EXPECT_LT(fetching, started);
  EXPECT_EQ(server.RequestCount(pack), 1);
  EXPECT_EQ(server.RequestCount(pack + "_settings"), 1);
  EXPECT_GE(server.RequestCount(pack + "_checksum"), 1) << "the checksums are asked for at the start";
  EXPECT_EQ(online.Output.find("[error]"), std::string::npos) << online.Output;
}

}  // namespace
