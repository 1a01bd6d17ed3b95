// The content builder refuses a chapter map whose stands are not its chapter's, naming the file,
// the object and the field.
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

// Each case changes one value in chapter 1's map and runs the real content builder on the result.
// That chapter owns levels 15 to 29 and bonus level 61, so 3, a second 15 and bonus 60 must all be
// refused.
TEST(MapStandsCheck, RefusesStandsOutsideTheirChapterTwoStandsOfOneLevelAndComicsPastTheLast) {
  struct Case {
    const char* Label;
    const char* From;
    const char* To;
    const char* Reason;
  } cases[] = {
      {"a level of another chapter", "\"Level\": 16,", "\"Level\": 3,",
       "map_1.json: object MapCanvas/Strip/Content/Level16 field UILevelButton.Level: level 3 is not a level of chapter 1 (15 to 29)"},
      {"two stands of one level", "\"Level\": 16,", "\"Level\": 15,",
       "map_1.json: object MapCanvas/Strip/Content/Level16 field UILevelButton.Level: level 15 already has a stand, "
       "MapCanvas/Strip/Content/Level15"},
      {"another chapter's bonus level", "\"Level\": 61,", "\"Level\": 60,",
       "map_1.json: object MapCanvas/Strip/Content/BonusStand field UiBonusLevelButton.Level: level 60 is not the bonus "
       "level of chapter 1 (61)"},
      {"a comics past the last", "\"Comics\": 1,", "\"Comics\": 7,",
       "map_1.json: object MapCanvas/Strip/Content/Comics1 field UIComicsButton.Comics: comics 7 is not one of 0 to 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // A new folder and a full copy for every case keep one case's edit out of the next and leave
    // the source content untouched.
    TempFolder folder;
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    // The comma in the searched text ends the number, so 16 cannot match the start of a longer
    // one.
    Replace(folder.Path() / "content" / "scenes" / "map_1.json", c.From, c.To);
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    EXPECT_NE(run.ExitCode, 0);
    // A failing exit code could come from any error, so the output must also contain the exact
    // file, object, field and reason.
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}
