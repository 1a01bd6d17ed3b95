// The content builder refuses a puzzle screen the jigsaw could not be put together on, naming the
// file, the object and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/content_builder/PuzzleSceneCheck.h"

namespace {

namespace fs = std::filesystem;

// Parses the shipped screen anew on each call, so a case can break its copy without spoiling the
// next one.
nlohmann::json ShippedScreen() {
  std::ifstream in(fs::path(GAME_SOURCE_DIR) / "content" / "scenes" / "puzzle_0.json");
  return nlohmann::json::parse(in);
}

// The object of that name anywhere in the scene.
nlohmann::json* Find(nlohmann::json& node, const std::string& name) {
  // Searches depth first through "objects" and "children" and gives a pointer into the tree
  // itself, so that a case can edit the node in place. No match gives null, which the cases do not
  // test for: the names they use must exist in the shipped screen.
  if (node.is_object()) {
    if (node.value("name", std::string()) == name) return &node;
    for (const char* list : {"objects", "children"})
      if (node.contains(list))
        for (auto& child : node[list])
          if (auto* found = Find(child, name)) return found;
  }
  return nullptr;
}

TEST(PuzzleSceneCheck, RefusesPiecesOfAnotherChapterAMissingPieceAStraySlotAndAPictureOfAnotherChapter) {
  const fs::path file = "scenes/puzzle_0.json";
  // Break edits the parsed scene, and Reason is the text that the refusal must contain.
  struct Case {
    const char* Label;
    std::function<void(nlohmann::json&)> Break;
    const char* Reason;  // empty: accepted
  } cases[] = {
      {"the shipped screen", [](nlohmann::json&) {}, ""},
      {"a piece named for another chapter", [](nlohmann::json& s) { (*Find(s, "0_3"))["name"] = "1_3"; },
       "object \"Board/1_3\" (JigsawPart) field \"name\": a piece of this screen is named \"0_<0..14>\""},
      {"a piece past the fifteen", [](nlohmann::json& s) { (*Find(s, "0_3"))["name"] = "0_15"; },
       "(JigsawPart) field \"name\": a piece of this screen is named \"0_<0..14>\""},
      {"a slot marker naming no object",
       [](nlohmann::json& s) {
         // The reference sits in the fields of one component, so the object is found first and
         // then its slot component by type. The number must be an id that no object in the scene
         // has.
         nlohmann::json& slot = *Find(s, "SlotRight");
         for (auto& c : slot["components"])
           if (c.value("type", std::string()) == "JigsawPartSlot") c["fields"]["slotObject"] = {{"ref", 987654}};
       },
       "(JigsawPartSlot) field \"slotObject\": names no object of the scene"},
      {"a picture of another chapter", [](nlohmann::json& s) { (*Find(s, "0_Picture"))["name"] = "1_Picture"; },
       "(JigsawFullImage) field \"name\": the picture of this screen's chapter is named \"0_...\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    nlohmann::json scene = ShippedScreen();
    c.Break(scene);
    // The check returns quietly when it accepts and throws when it refuses. Coming back without an
    // exception is right only for the case with an empty reason.
    try {
      ContentBuilder::CheckPuzzleScreens(scene, file);
      EXPECT_STREQ(c.Reason, "") << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string message = e.what();
      // A refusal of the unedited screen fails here and shows the message.
      EXPECT_NE(*c.Reason, '\0') << message;
      if (*c.Reason) {
        EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        // rfind with position 0 can match only at the start, so this asks that the message begin
        // with the file's path.
        EXPECT_EQ(message.rfind(file.string(), 0), 0u) << message;
      }
    }
  }
}

}  // namespace
