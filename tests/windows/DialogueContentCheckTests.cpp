// The content builder refuses a dialogue asset the dialogue window could not play, naming the file,
// the dialogue and the node.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;

// One complete, valid node. The cases splice it in wherever a node must be sound, so that the
// fault under test is the only one.
const char* const Line = R"({"LocalKit": "dialogue.sample.1", "LeftCharacter": "DialogueHero", "RightCharacter": "DialogueElder", "Background": "DialogueVillage"})";

// Nodes are counted from 0, so the bad picture in the second node of "odd" is reported as node 1.
TEST(DialogueContentCheck, RefusesARepeatedIdADialogueWithoutNodesAndAPictureOutsideTheInterfaceAtlas) {
  struct Case {
    const char* Label;
    std::string Asset;
    const char* Reason;
  } cases[] = {
      {"a repeated id", std::string(R"({"Dialogues": [{"Id": "twice", "Nodes": [)") + Line + R"(]}, {"Id": "twice", "Nodes": [)" + Line + "]}]}",
       "dialogues/dialogues.json: dialogue \"twice\": the id is given twice"},
      {"no nodes", R"({"Dialogues": [{"Id": "empty", "Nodes": []}]})", "dialogues/dialogues.json: dialogue \"empty\": it has no nodes"},
      {"a picture not in ResourcesUI",
       std::string(R"({"Dialogues": [{"Id": "odd", "Nodes": [)") + Line +
           R"(, {"LocalKit": "dialogue.sample.2", "LeftCharacter": "PauseSkip", "RightCharacter": "DialogueElder", "Background": "DialogueVillage"}]}]})",
       "dialogues/dialogues.json: dialogue \"odd\", node 1: LeftCharacter \"PauseSkip\" is not a sprite of ResourcesUI"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    TempFolder folder;
    // The builder runs on a copy of the real content with just the dialogue file replaced, so
    // other content gives it no reason to refuse and the source folder stays untouched.
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // builder reads the file.
    std::ofstream(folder.Path() / "content" / "dialogues" / "dialogues.json") << c.Asset;
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    EXPECT_NE(run.ExitCode, 0);
    // Searched for within the output, since the builder may print more than the reason.
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}

}  // namespace
