// The content builder refuses window content the game could not show, naming the file and the item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"
#include "tests/services/ContentEdit.h"

namespace {

namespace fs = std::filesystem;

using ContentBuilderTest::Replace;

}  // namespace

// Each case breaks one spot in a copy of the real content, runs the builder on it and expects a
// failing exit code together with the reason in the output.
TEST(WindowTemplateCheck, RefusesAWindowTemplateThatIsNotThereAndALevelWithMoreGoalsThanTheBriefingShows) {
  // In a raw string the backslash and the n stay two characters, so the JSON receives an escaped
  // line break, and the outer quotes belong to the value. Four copies put before the level's
  // single goal make 5, one over the limit.
  const std::string goal = R"("type=count\nresource=Food\ncount=1\nicon=Food")";
  struct Case {
    const char* Label;
    const char* File;
    std::string From, To;
    const char* Reason;
  } cases[] = {
      {"a window template that is not there", "scenes/empty.json", "prefabs/PreGameplayWindow.json",
       "prefabs/NoSuchWindow.json",
       "empty.json: WindowManagerInstaller.PreGameplayWindowPrefab names the template 'prefabs/NoSuchWindow.json'"},
      {"five goals for four slots", "levels/pack1/level_0.settings.json", "\"GoalDefinitions\": [",
       "\"GoalDefinitions\": [" + goal + ", " + goal + ", " + goal + ", " + goal + ", ",
       "level_0.settings.json: level 0 has 5 goals, but the briefing shows 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TempFolder folder;
    // A fresh copy for each case keeps the source content unchanged and one case's edit out of the
    // next.
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    Replace(folder.Path() / "content" / c.File, c.From, c.To);
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}
