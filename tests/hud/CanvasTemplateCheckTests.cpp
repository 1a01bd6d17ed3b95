// The content builder refuses HUD content the game could not show, naming the file and the item.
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

// Each case spoils one thing in a copy of the real content and runs the builder on it. The exit
// code alone is not enough: the output must also give the expected reason, or a failure of some
// other kind would pass.
TEST(CanvasTemplateCheck, RefusesACanvasWithoutANodeAndAGoalIconOrShownTypeWithoutAPicture) {
  struct Case {
    const char* Label;
    const char* File;
    const char* From;
    const char* To;
    const char* Reason;
  } cases[] = {
      {"a game canvas without its error flash node", "prefabs/ui/GameCanvas.json", "\"ErrorSignal\"", "\"Flash\"",
       "GameCanvas.json: the canvas template has no node \"ErrorSignal\""},
      {"a global canvas without its windows node", "prefabs/ui/GlobalCanvas.json", "\"Windows\"", "\"Dialogs\"",
       "GlobalCanvas.json: the canvas template has no node \"Windows\""},
      {"a goal icon without a picture", "levels/pack1/level_0.settings.json", "icon=Food", "icon=Cake",
       "level_0.settings.json: goal 1's icon \"Cake\" has no picture"},
      {"a shown type without a picture", "levels/pack1/level_1.settings.json", "\"VisibleResourceTypes\": [\"Food\", \"Wood\"]",
       "\"VisibleResourceTypes\": [\"Food\", \"Potion\", \"Wood\"]", ""},
  };
  for (const auto& c : cases) {
    // A fresh folder for every case keeps one edit from reaching the next, and the source content
    // is never changed.
    TempFolder folder;
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    Replace(folder.Path() / "content" / c.File, c.From, c.To);
    // This case needs a second change: the edited settings name Potion, and its picture is removed
    // so that the type surely has none.
    if (std::string(c.Label) == "a shown type without a picture")
      fs::remove(folder.Path() / "content" / "atlases" / "ResourcesUI" / "Potion.png");
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    EXPECT_NE(run.ExitCode, 0) << c.Label;
    // An empty reason stands for the picture message, which is looked for without a file name.
    const std::string reason = *c.Reason ? c.Reason : "the visible resource type \"Potion\" has no picture";
    EXPECT_NE(run.Output.find(reason), std::string::npos) << c.Label << ": " << run.Output;
  }
}

}  // namespace
