// The content builder refuses a shipped level that hides no jigsaw piece or more than one, naming
// the file, the object and the field.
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

// Runs the real builder on a copy of the shipped content with one level edited, and expects a
// failing exit code together with the exact reason.
TEST(PuzzlePieceCheck, RefusesAShippedLevelWithoutItsPieceOrWithTwo) {
  // From repeats the shipped text, position included, so moving the piece in level_20.json means
  // changing it here too. In the first case the object keeps the name PuzzlePiece and only its
  // template changes, so a name alone does not count as a piece.
  struct Case {
    const char* Label;
    const char* File;
    const char* From;
    const char* To;
    const char* Reason;
  } cases[] = {
      {"no piece", "pack1/level_3.json", "\"template\": \"prefabs/PuzzlePiece.json\"",
       "\"template\": \"prefabs/decor/Plant.json\"",
       "level_3.json: object PuzzlePiece field PuzzlePartEntity: the level hides no jigsaw piece"},
      {"two pieces", "pack2/level_20.json", "\"name\": \"PuzzlePiece\", \"position\": [3.2, -1.0, -1.0]}",
       "\"name\": \"PuzzlePiece\", \"position\": [3.2, -1.0, -1.0]},\n"
       "    {\"template\": \"prefabs/PuzzlePiece.json\", \"id\": 9191, \"name\": \"Spare\", \"position\": [0, 0, 0]}",
       "level_20.json: object Spare field PuzzlePartEntity: a second jigsaw piece, beside PuzzlePiece"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    // Each case gets a fresh copy, so an edit touches neither the source tree nor the next case.
    TempFolder folder;
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    Replace(folder.Path() / "content" / "levels" / c.File, c.From, c.To);
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}
