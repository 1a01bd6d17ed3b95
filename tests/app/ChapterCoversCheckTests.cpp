// The content builder's check of the menu's chapter covers: every chapter has its cover in name
// order, each cover plays the three cover clips, a broken block is refused with the file, the object
// and the field, and the shipped menu passes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/content_builder/ChapterCoversCheck.h"

namespace {

using nlohmann::json;

json Clip(const std::string& name) { return {{"name", name}, {"length", 0.4}, {"curves", json::array()}}; }

// Component 0 is the ChapterCover and component 1 the ClipPlayer, which the test relies on when it
// edits by index. Null clips leave the ClipPlayer out altogether.
json CoverObject(int number, json clips) {
  json components = {{{"type", "ChapterCover"}, {"fields", {{"Number", number}}}}};
  if (!clips.is_null()) components.push_back({{"type", "ClipPlayer"}, {"fields", {{"clips", std::move(clips)}}}});
  return {{"name", "Chapter" + std::to_string(number)}, {"components", components}};
}

// FloatChapter must stay last: the test removes it as index 2.
json AllClips() { return {Clip("LeftUploadChapters"), Clip("RightDownloadChapters"), Clip("FloatChapter")}; }

// The names given here form the path MenuCanvas/Covers that the expected messages quote.
json Menu(json covers) {
  json container = {{"name", "Covers"}, {"components", {{{"type", "ChapterContainer"}}}}, {"children", std::move(covers)}};
  return {{"objects", {{{"name", "MenuCanvas"}, {"children", {container}}}}}};
}

// Numbers run from 0, so Covers(5) is chapters 0 to 4 and Covers(4) lacks chapter 4.
json Covers(int count) {
  json covers = json::array();
  for (int i = 0; i < count; ++i) covers.push_back(CoverObject(i, AllClips()));
  return covers;
}

// An empty result means the check passed; exceptions other than runtime_error escape and fail the
// test.
std::string Refusal(const json& scene) {
  try {
    ContentBuilder::CheckChapterCovers(scene, "scenes/menu.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(ChapterCoversCheck, RefusesAMissingChapterAMisnumberedCoverAndAMissingClip) {
  json swapped = Covers(5);
  // Only the number changes, and the name stays Chapter1. Sorted by name the cover is still
  // second, so it should say 1 but says 3.
  swapped[1]["components"][0]["fields"]["Number"] = 3;
  json noFloat = Covers(5);
  noFloat[2]["components"][1]["fields"]["clips"].erase(2);
  json noPlayer = Covers(5);
  // A default json is null, which makes CoverObject build the cover without its ClipPlayer.
  noPlayer[4] = CoverObject(4, json());
  struct Case {
    const char* Why;
    json Scene;
    std::string Refusal;  // empty: passes
  };
  const Case cases[] = {
      {"a cover for each chapter", Menu(Covers(5)), ""},
      {"a scene without covers", json{{"objects", json::array()}}, ""},
      {"chapter 4 missing", Menu(Covers(4)),
       "scenes/menu.json: object \"MenuCanvas/Covers\" field \"ChapterContainer\": no chapter cover for chapter 4"},
      {"a cover out of its place",
       Menu(swapped),
       "scenes/menu.json: object \"MenuCanvas/Covers/Chapter1\" field \"ChapterCover.Number\": is 3, but the cover "
       "comes 2 in the order of the covers' names, so it must stand for chapter 1"},
      {"no FloatChapter", Menu(noFloat),
       "scenes/menu.json: object \"MenuCanvas/Covers/Chapter2\" field \"ClipPlayer.clips\": the cover has no clip "
       "\"FloatChapter\""},
      {"no clip player", Menu(noPlayer),
       "scenes/menu.json: object \"MenuCanvas/Covers/Chapter4\" field \"ClipPlayer\": a chapter cover needs a "
       "ClipPlayer for its clips"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Why);
    // The whole message is compared, not just its start, so any change to the check's wording must
    // be repeated in the cases above.
    EXPECT_EQ(Refusal(test.Scene), test.Refusal);
  }
}

TEST(ChapterCoversCheck, TheShippedMenuPasses) {
  // Reads the menu from the source tree, so this test needs no built content.
  std::ifstream in(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "scenes" / "menu.json");
  const json menu = json::parse(in);
  EXPECT_EQ(Refusal(menu), "");
  // It does hold the block: without the covers the check would have nothing to pass.
  EXPECT_NE(menu.dump().find("\"ChapterContainer\""), std::string::npos);
}
