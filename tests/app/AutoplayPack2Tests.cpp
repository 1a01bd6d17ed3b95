// The game program's auto-play with --online and a local content server on a free port: it plays the
// first chapter through the map, reaches chapter 1 by the forward arrow, fetches pack 2 from level
// 15's stand and wins the second chapter too, ending where no pack goes further.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/net/LoopbackHttpServer.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/BuiltContent.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which bundles need.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(AutoplayPack2, OnlineTheRunFetchesPack2AtLevel15sStandAndWinsLevels0To29InOrder) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  TestSupport::LoopbackHttpServer server;
  ASSERT_EQ(server.Start(), "");
  // Two folders up from the server content, so the paths served keep the version and platform
  // folders that the game asks for.
  const fs::path serverFolder = built.Server().parent_path().parent_path();
  for (const auto& entry : fs::recursive_directory_iterator(serverFolder))
    if (entry.is_regular_file())
      server.AddFile(fs::relative(entry.path(), serverFolder).generic_string(), ReadFile(entry.path()));
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  // The test edits a scene, so it works on a copy and leaves the shared built content as it was.
  fs::copy(built.Data(), data, fs::copy_options::recursive);
  // The boot scene's content server is the local one.
  const fs::path scene = data / "scenes" / "empty.json";
  std::string text = ReadFile(scene);
  const std::string shipped = "http://127.0.0.1:8642/";
  const std::string url = server.Url("/");
  // The search goes on behind the inserted address, so replaced text is not matched again.
  for (size_t at = text.find(shipped); at != std::string::npos; at = text.find(shipped, at + url.size()))
    text.replace(at, shipped.size(), url);
  // The temporary stream closes at the end of this statement, so the scene is fully written before
  // the game starts.
  std::ofstream(scene, std::ios::binary | std::ios::trunc) << text;

  // Error output is joined to the normal output, so the checks below see both.
  const auto run = ContentBuilderTest::RunCommand("'" + (fs::path(GAME_BINARY_DIR) / "bin" / "game").string() +
                                                  "' --headless --autoplay --online --data '" + data.string() + "' 2>&1");
  EXPECT_EQ(run.ExitCode, 0) << run.Output;
  std::string won;
  std::istringstream lines(run.Output);
  // Collects the level numbers in the order won: "auto-play: level 7 won in ..." adds "7 ".
  for (std::string line; std::getline(lines, line);) {
    const std::string prefix = "auto-play: level ";
    if (line.rfind(prefix, 0) != 0 || line.find(" won in ") == std::string::npos) continue;
    won += line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size()) + " ";
  }
  std::string expected;
  // Comparing the whole sequence also catches a level that is skipped, repeated or won out of
  // turn.
  for (int level = 0; level < 30; ++level) expected += std::to_string(level) + " ";
  EXPECT_EQ(won, expected) << run.Output;
  const size_t fetching = run.Output.find("auto-play: level 15: pack 2 is on its way from the content server");
  const size_t arrived = run.Output.find("auto-play: level 15: pack 2 arrived");
  const size_t fifteen = run.Output.find("auto-play: level 15 won in ");
  EXPECT_NE(fetching, std::string::npos) << run.Output;
  // A line not found gives npos, the largest value, so a missing arrival fails the second
  // comparison.
  EXPECT_LT(fetching, arrived);
  EXPECT_LT(arrived, fifteen);
  // Exactly one request: the pack is neither fetched twice nor found elsewhere.
  EXPECT_EQ(server.RequestCount(std::string(FrameTest::BuiltContent::Version) + "/Windows/levelpack2"), 1);
  EXPECT_EQ(run.Output.find("[error]"), std::string::npos) << run.Output;
  // Sanitizers print this text, possibly without changing the exit code.
  EXPECT_EQ(run.Output.find("runtime error:"), std::string::npos) << run.Output;
}
