// The content builder refuses a comics screen the game could not play or whose seen mark the map
// would not find, naming the file, the object and the field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/content_builder/ComicsContentCheck.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;

// Reads the scene from the source tree anew on each call, so a case can break its copy without
// affecting the next one. A missing file makes the parse throw, which fails the test.
nlohmann::json Shipped(const char* name) {
  std::ifstream in(fs::path(GAME_SOURCE_DIR) / "content" / "scenes" / name);
  return nlohmann::json::parse(in);
}

// These helpers return references into the caller's scene, so an edit through them changes the
// scene that is then checked. They find their target by position, so they must follow any
// reordering of objects, components or children in the shipped scenes.
nlohmann::json& Canvas(nlohmann::json& scene) { return scene["objects"][0]; }
nlohmann::json& Switcher(nlohmann::json& scene) { return Canvas(scene)["components"][2]["fields"]; }
// The second child of the canvas is "Panels" and its first child is "Panel_1", the path the
// expected messages spell out.
nlohmann::json& FirstPanel(nlohmann::json& scene) { return Canvas(scene)["children"][1]["children"][0]; }
nlohmann::json& FirstPanelFields(nlohmann::json& scene) { return FirstPanel(scene)["components"][2]["fields"]; }

// The refusal's message, or "" when the scene passes.
std::string Refusal(const nlohmann::json& scene, const char* file) {
  // Only runtime_error counts as a refusal. An exception of another kind, such as a JSON access
  // error, escapes and fails the test instead of passing for a message.
  try {
    // The check gets the path as well as the scene, because the expected messages begin with it
    // and the key is compared with the number in the file name.
    ContentBuilder::CheckComicsScreens(scene, fs::path("scenes") / file);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(ComicsContentCheck, TheShippedScreensPass) {
  EXPECT_EQ(Refusal(Shipped("comics_0.json"), "comics_0.json"), "");
  EXPECT_EQ(Refusal(Shipped("comics_1.json"), "comics_1.json"), "");
}

// Each case makes one change to an intact comics_0 scene, so the refusal can only come from that
// change.
TEST(ComicsContentCheck, RefusesAKeyOtherThanTheComicsNumberAndAPanelWithoutAnimatorOrSound) {
  struct Case {
    const char* Why;
    // The name the scene is checked under, which need not be the file it was read from: the
    // "intro.json" case checks the comics_0 scene under a name without a number.
    const char* File;
    std::function<void(nlohmann::json&)> Break;
    std::string Reason;
  };
  // The switcher sits on the root object, so its path is one name, while the panel's path runs
  // down from the root.
  const std::string switcher = "scenes/comics_0.json: object \"ComicsCanvas\" (ComicsSwitcher) field ";
  const std::string panel = "scenes/comics_0.json: object \"ComicsCanvas/Panels/Panel_1\" (Comics) field ";
  const Case cases[] = {
      {"another comics' key", "comics_0.json", [](nlohmann::json& s) { Switcher(s)["ComicsKey"] = "comics_1"; },
       switcher + "\"ComicsKey\": \"comics_1\" marks another comics than this screen's, \"comics_0\""},
      {"a key in capitals", "comics_0.json", [](nlohmann::json& s) { Switcher(s)["ComicsKey"] = "Comics_0"; },
       switcher + "\"ComicsKey\": \"Comics_0\" is not \"comics_\" followed by the comics' number"},
      {"a number with a leading zero", "comics_0.json", [](nlohmann::json& s) { Switcher(s)["ComicsKey"] = "comics_00"; },
       switcher + "\"ComicsKey\": \"comics_00\" is not"},
      {"no key", "comics_0.json", [](nlohmann::json& s) { Switcher(s).erase("ComicsKey"); },
       switcher + "\"ComicsKey\": \"\" is not"},
      {"a screen of another name needs a numbered key only", "intro.json",
       [](nlohmann::json& s) { Switcher(s)["ComicsKey"] = "comics_"; },
       "scenes/intro.json: object \"ComicsCanvas\" (ComicsSwitcher) field \"ComicsKey\": \"comics_\" is not"},
      {"a listed object without a panel", "comics_0.json", [](nlohmann::json& s) { Switcher(s)["Comics"][1] = {{"ref", 11}}; },
       switcher + "\"Comics[1]\": is no object of the scene with a Comics panel"},
      {"no panels", "comics_0.json", [](nlohmann::json& s) { Switcher(s)["Comics"] = nlohmann::json::array(); },
       switcher + "\"Comics\": the screen lists no panels"},
      {"a panel without its animator", "comics_0.json", [](nlohmann::json& s) { FirstPanelFields(s).erase("_animator"); },
       panel + "\"_animator\": the panel has no animator"},
      {"an animator reference to the sound source", "comics_0.json",
       [](nlohmann::json& s) { FirstPanelFields(s)["_animator"] = FirstPanelFields(s)["_audio"]; },
       panel + "\"_animator\": the panel has no animator"},
      {"a panel without its sound", "comics_0.json", [](nlohmann::json& s) { FirstPanelFields(s).erase("_audio"); },
       panel + "\"_audio\": the panel has no sound"},
      {"a sound source without a clip", "comics_0.json",
       [](nlohmann::json& s) { FirstPanel(s)["components"][1]["fields"].erase("clip"); },
       panel + "\"_audio\": the panel's sound source \"ComicsCanvas/Panels/Panel_1\" has no clip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    nlohmann::json scene = Shipped("comics_0.json");
    c.Break(scene);
    const std::string refusal = Refusal(scene, c.File);
    // Searching backwards from position 0 can match only at the start, so Reason may stop early,
    // as those ending in "is not" do. A scene that passes gives "", which matches no Reason and
    // fails the case.
    EXPECT_EQ(refusal.rfind(c.Reason, 0), 0u) << refusal;
  }
}

// Runs the builder itself on a whole content folder, showing that it applies the check and also
// looks up the clip among the content's audio.
TEST(ComicsContentCheck, TheBuilderRefusesAScreenWithAWrongKeyOrAPanelSoundItHasNoClipFor) {
  struct Case {
    const char* Why;
    std::function<void(nlohmann::json&)> Break;
    std::string Reason;
  };
  const Case cases[] = {
      {"another comics' key", [](nlohmann::json& s) { Switcher(s)["ComicsKey"] = "comics_2"; },
       "comics_1.json: object \"ComicsCanvas\" (ComicsSwitcher) field \"ComicsKey\": \"comics_2\" marks another comics "
       "than this screen's, \"comics_1\""},
      {"a sound the content lacks",
       [](nlohmann::json& s) { FirstPanel(s)["components"][1]["fields"]["clip"] = "assets/audio/content/comics/none.wav"; },
       "scenes/comics_1.json: object \"ComicsCanvas/Panels/Panel_1\" (AudioSource) field \"clip\": "
       "\"assets/audio/content/comics/none.wav\" is no clip of content/audio/assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // A new folder for each case keeps one broken scene out of the next run.
    TempFolder folder;
    // The rest of the content is copied unchanged, so the builder has all its input and the source
    // tree is never written to.
    fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
    nlohmann::json scene = Shipped("comics_1.json");
    c.Break(scene);
    // The unnamed stream closes at the end of this statement, so the file is fully written before
    // the builder reads it.
    std::ofstream(folder.Path() / "content" / "scenes" / "comics_1.json") << scene.dump(1);
    const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
    EXPECT_NE(run.ExitCode, 0);
    // The reason may stand anywhere in the output, since the builder can print other lines around
    // it.
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << run.Output;
  }
}
