// The game program on packaged data whose level 0 cannot be played: a headless run that starts it
// ends with an error instead of playing a level without goals or clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/services/ContentBuilderRun.h"
#include "tests/services/PackOneWith.h"

namespace {

namespace fs = std::filesystem;

// The program's path is wrapped in single quotes and the arguments are appended as they stand, so
// a caller has to quote any path inside them, as the test does for --data.
ContentBuilderTest::BuildRun RunGame(const std::string& arguments) {
  return ContentBuilderTest::RunCommand("'" + (fs::path(GAME_BINARY_DIR) / "bin" / "game").string() + "' " + arguments);
}

TEST(RefusedLevelRun, AHeadlessRunOfALevelThatCannotBePlayedEndsWithAnError) {
  const auto& built = FrameTest::BuiltContent::Get();
  ASSERT_TRUE(built.Ok()) << built.Output();
  // The change goes into a copy in a temporary folder, so the built content shared through
  // BuiltContent::Get() stays as it was.
  TempFolder folder;
  const fs::path data = folder.Path() / "data";
  fs::copy(built.Data(), data, fs::copy_options::recursive);
  // Level 0's waypoint road loses its way back.
  for (const auto& [path, bytes] : FrameTest::PackOneWith([](nlohmann::json& scene, nlohmann::json&) {
         // Emptying the first waypoint's links leaves the road authored from one end. The refusal
         // therefore names the other end, WayPoint_Yard, whose first link is no longer answered.
         for (auto& object : scene["objects"])
           if (object.value("name", "") == "WayPoints")
             object["children"][0]["components"][0]["fields"]["ConnectedWayPoints"] = nlohmann::json::array();
       }))
    std::ofstream(data / path, std::ios::binary | std::ios::trunc) << bytes;
  struct Case {
    const char* Arguments;
    const char* Said;
  };
  // Both ways of starting meet the same refusal but report it in different closing words, so each
  // case carries the sentence it expects.
  for (const Case c : {Case{"--headless --autoplay --level 0", "auto-play: level 0 was not entered (the game went back to Map)"},
                       Case{"--headless --level 0", "level 0: play did not start"}}) {
    SCOPED_TRACE(c.Arguments);
    const auto run = RunGame(std::string(c.Arguments) + " --data '" + data.string() + "'");
    EXPECT_EQ(run.ExitCode, 1) << run.Output;
    EXPECT_NE(run.Output.find("Level 0 cannot be played: PathServiceInstaller: WayPoints/WayPoint_Yard field "
                              "\"ConnectedWayPoints\"[0]: the link is not authored on both ends"),
              std::string::npos)
        << run.Output;
    EXPECT_NE(run.Output.find(c.Said), std::string::npos) << run.Output;
    // Without this state change in the output, the run stopped while loading and never reached the
    // briefing.
    EXPECT_EQ(run.Output.find("state: LevelLoading -> PreGameplay"), std::string::npos) << run.Output;
  }
}

}  // namespace
