// The content builder refuses a tutorial machine whose states name actions the game does not run,
// naming the file, the state, the action and the parameter.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;

// Each case runs the builder on a fresh copy of the game's whole content with one machine added,
// so the outcome can be laid to that machine.
TEST(TutorialMachineContentCheck, RefusesUnknownActionsParametersAndNamesAndKeepsAMachineItCanRun) {
  struct Case {
    const char* Label;
    const char* Action;
    const char* Reason;  // empty: the machine is packaged
  } cases[] = {
      {"an action the game does not run", R"({"type": "ShowEverything"})",
       "fsm/Tutorial_test.json: state \"Bush\" action 0 (ShowEverything): unknown action \"ShowEverything\""},
      {"a parameter of no such name", R"({"type": "ShakeCamera", "params": {"Strength": 2}})",
       "state \"Bush\" action 0 (ShakeCamera) parameter \"Strength\""},
      {"an arrow outside its names", R"({"type": "TutorialFSMProvider", "params": {"Arrow": "Left"}})",
       "state \"Bush\" action 0 (TutorialFSMProvider) field \"Arrow\": unknown value \"Left\""},
      {"a machine it can run",
       R"({"type": "TutorialFSMProvider", "params": {"TargetGameObject": "Level/Bush_1", "Enum": "TargetClick",
           "FSMMessage": "tutorial.level0.bush", "Arrow": "DownRight"}})",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TempFolder folder;
    // Working on a copy keeps the test machine out of the source tree.
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before the builder reads it.
    std::ofstream(folder.Path() / "content" / "fsm" / "Tutorial_test.json")
        << R"({"start": "Bush", "states": [{"name": "Bush", "actions": [)" << c.Action << "]}]}";
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    // A refusal needs both a failing exit code and the reason somewhere in the output. The match
    // is on a part of the text, so just the first case pins the file name in front.
    if (*c.Reason) {
      EXPECT_NE(run.ExitCode, 0);
      EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
    } else {
      EXPECT_EQ(run.ExitCode, 0) << run.Output;
      EXPECT_TRUE(fs::exists(folder.Path() / "out" / "data" / "fsm" / "Tutorial_test.json"));
    }
  }
}

}  // namespace
