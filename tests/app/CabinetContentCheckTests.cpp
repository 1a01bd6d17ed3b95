// The content builder refuses a cabinet item the screen could not show or sell, naming the file,
// the object and the field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

#include "app/content_builder/CabinetContentCheck.h"
#include "tests/platform/storage/TempFolder.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;

// Parses the source tree's file afresh on each call, so a test may break its copy freely. If the
// file cannot be opened, parse throws.
nlohmann::json Shipped() {
  std::ifstream in(fs::path(GAME_SOURCE_DIR) / "content" / "scenes" / "cabinet.json");
  return nlohmann::json::parse(in);
}

// These helpers find objects by position, not by name, and return references, so an edit through
// them changes the caller's scene. Reordering cabinet.json makes them reach something else; the
// first test checks the names they land on.
nlohmann::json& Room(nlohmann::json& scene) { return scene["objects"][0]; }
// The vase's price button on the canvas, and its item's first object in the room.
nlohmann::json& VaseButton(nlohmann::json& scene) { return scene["objects"][2]["children"][2]; }
// Component 3 of the button is the UiCabinetIntemController whose fields the cases below break.
nlohmann::json& VaseFields(nlohmann::json& scene) { return VaseButton(scene)["components"][3]["fields"]; }
nlohmann::json& VaseItem(nlohmann::json& scene) { return Room(scene)["children"][1]; }

// Returns the refusal's text, or an empty string when the check passes. Only runtime_error is
// caught: a JSON library exception is not one, so it escapes and fails the test instead of passing
// for a refusal.
std::string Refusal(const nlohmann::json& scene) {
  try {
    ContentBuilder::CheckCabinetItems(scene, fs::path("scenes") / "cabinet.json");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

}  // namespace

TEST(CabinetContentCheck, TheShippedCabinetPassesAndEveryItemIsOneOfItsSettings) {
  nlohmann::json scene = Shipped();
  EXPECT_EQ(Refusal(scene), "");
  // Guards the positions used by VaseButton and VaseItem, on which the cases of the next test
  // depend.
  ASSERT_EQ(VaseButton(scene)["name"], "Vase");
  ASSERT_EQ(VaseItem(scene)["name"], "VaseItem");
  // A scene without any item needs no cabinet settings.
  EXPECT_EQ(Refusal(nlohmann::json{{"objects", nlohmann::json::array()}}), "");
}

TEST(CabinetContentCheck, RefusesTooFewTargetsASpriteWithoutItsLookAndAnIdOutsideTheSettings) {
  struct Case {
    const char* Why;
    std::function<void(nlohmann::json&)> Break;
    std::string Reason;
  };
  // The common start of the messages about the vase's button; a case adds the field and the
  // reason.
  const std::string item = "scenes/cabinet.json: object \"CabinetCanvas/Vase\" (UiCabinetIntemController) field ";
  // Each case makes one change to a valid scene. The shipped vase has two targets, so erasing
  // index 1 leaves one, just below the minimum.
  const Case cases[] = {
      {"one target", [](nlohmann::json& s) { VaseFields(s)["TargetObjects"].erase(1); },
       item + "\"TargetObjects\": a cabinet item needs at least two target objects"},
      {"no targets", [](nlohmann::json& s) { VaseFields(s).erase("TargetObjects"); },
       item + "\"TargetObjects\": a cabinet item needs at least two target objects"},
      {"a target that is no object", [](nlohmann::json& s) { VaseFields(s)["TargetObjects"][1] = {{"ref", 999999}}; },
       item + "\"TargetObjects\": refers to no object of the scene"},
      {"the new look's sprite without its component",
       [](nlohmann::json& s) { VaseItem(s)["children"][1]["components"].erase(1); },
       "scenes/cabinet.json: object \"Room/VaseItem/New\" (SpriteRenderer) field \"CabinetComponent\": a sprite of a "
       "cabinet item needs a CabinetComponent (Old or New)"},
      {"a sprite deeper below a target",
       [](nlohmann::json& s) {
         // The added sprite is a grandchild of the item, under the target Old, so the case fails
         // if the check looks only at the targets themselves.
         VaseItem(s)["children"][0]["children"] = nlohmann::json::array(
             {{{"name", "Shadow"}, {"components", {{{"type", "SpriteRenderer"}}}}}});
       },
       "scenes/cabinet.json: object \"Room/VaseItem/Old/Shadow\" (SpriteRenderer) field \"CabinetComponent\""},
      {"an id the settings lack", [](nlohmann::json& s) { VaseButton(s)["name"] = "Teapot"; },
       "scenes/cabinet.json: object \"CabinetCanvas/Teapot\" (UiCabinetIntemController) field \"name\": \"Teapot\" is no "
       "Id of the scene's cabinet settings"},
      {"an id in other letters", [](nlohmann::json& s) { VaseButton(s)["name"] = "vase"; },
       "scenes/cabinet.json: object \"CabinetCanvas/vase\" (UiCabinetIntemController) field \"name\": \"vase\" is no Id"},
      {"no cabinet settings at all", [](nlohmann::json& s) { s["context"]["installers"].erase(1); },
       item + "\"name\": a cabinet item in a scene without cabinet settings (CabinetManagerInstaller)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    // A fresh copy for each case, so one breakage cannot cause the refusal expected of the next.
    nlohmann::json scene = Shipped();
    // The last case erases installer 1, which tests the right thing only while the cabinet's
    // installer stands there.
    ASSERT_EQ(scene["context"]["installers"][1]["type"], "CabinetManagerInstaller");
    c.Break(scene);
    const std::string refusal = Refusal(scene);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and a Reason may leave off the end of the message. A passed check gives an empty text, which
    // does not match.
    EXPECT_EQ(refusal.rfind(c.Reason, 0), 0u) << refusal;
  }
}

TEST(CabinetContentCheck, TheBuilderRefusesACabinetItemWithOneTarget) {
  TempFolder folder;
  // The whole content is copied so that the builder gets a complete folder with a single fault in
  // it and the source tree stays untouched.
  fs::copy(fs::path(GAME_SOURCE_DIR) / "content", folder.Path() / "content", fs::copy_options::recursive);
  nlohmann::json scene = Shipped();
  VaseFields(scene)["TargetObjects"].erase(1);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the builder reads the file.
  std::ofstream(folder.Path() / "content" / "scenes" / "cabinet.json") << scene.dump(1);
  const auto run = ContentBuilderTest::RunBuilder(folder.Path() / "content", folder.Path() / "out" / "data");
  EXPECT_NE(run.ExitCode, 0);
  // Looks anywhere in the output, since the builder may print other text or a folder before the
  // file's name.
  EXPECT_NE(run.Output.find("cabinet.json: object \"CabinetCanvas/Vase\" (UiCabinetIntemController) field "
                            "\"TargetObjects\": a cabinet item needs at least two target objects"),
            std::string::npos)
      << run.Output;
}
