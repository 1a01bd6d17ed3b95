/*
 * Checks that scenes built from templates come out of the content builder as the objects their
 * full copies hold, and that a template edit or a bad placement shows in the build. The first test
 * reads the expanded copies from the source tree and compares them with what the last build left
 * under the binary folder, so the builder must have run before it. The second needs no earlier
 * build: it copies the content into a temporary folder, edits the copy and runs the builder on it.
 * Both get levels out of pack bundles through PackagedLevel, and the comparison walks expected and
 * actual trees in step, so the order of objects, children and components counts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bundle/AssetBundle.h"
#include "platform/core/SceneData.h"
#include "tests/services/ContentBuilderRun.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte, so a level read here can be written back exactly as it was. A file
// that does not open gives an empty string rather than an error.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The unnamed stream closes at the end of the statement, so the text is
// out before a builder run that follows.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Changes the first occurrence only. It throws when `from` is absent, because an edit that changed
// nothing would leave the test checking the unedited content.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no \"" + from + "\" in the text");
  return text.replace(at, from.size(), to);
}

// The one file named `name` below `folder`, or an empty path.
fs::path FindFile(const fs::path& folder, const std::string& name) {
  // The directory iterator throws on a missing folder, so a root that was never built is answered
  // with an empty path instead.
  if (!fs::is_directory(folder)) return {};
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() == name) return entry.path();
  return {};
}

// Level L's scene as a level pack bundle under `root` (packaged data or server folder) holds it.
std::optional<Engine::SceneData> PackagedLevel(const std::vector<fs::path>& roots, int level) {
  const std::string bundle = "levelpack" + std::to_string(level / 30 + 1);
  // The roots are tried in order. A missing bundle, one that does not open and one without the
  // scene all lead on to the next root, and the error text is dropped, so nullopt means that no
  // root gave the level.
  for (const fs::path& root : roots) {
    const fs::path file = FindFile(root, bundle);
    if (file.empty()) continue;
    std::string error;
    auto pack = Bundle::AssetBundle::OpenFile(file.string(), &error);
    if (!pack) continue;
    const std::string n = std::to_string(level);
    if (auto scene = pack->LoadScene("Assets/Levels/" + n + "/level_" + n + ".json", &error)) return scene;
  }
  return std::nullopt;
}

// Both trees alike object by object: names, flags, transforms, ids, components and their fields.
void ExpectSameObjects(const Engine::ObjectData& expected, const Engine::ObjectData& actual, const std::string& path) {
  // The traces nest with the recursion, so a failure deep in the tree prints the path of each
  // object above it.
  SCOPED_TRACE(path);
  EXPECT_EQ(expected.Name, actual.Name);
  EXPECT_EQ(expected.LocalId, actual.LocalId);
  EXPECT_EQ(expected.Active, actual.Active);
  EXPECT_EQ(expected.Tag, actual.Tag);
  EXPECT_EQ(expected.Layer, actual.Layer);
  EXPECT_EQ(expected.Static, actual.Static);
  EXPECT_TRUE(expected.Position == actual.Position);
  EXPECT_TRUE(expected.Rotation == actual.Rotation);
  EXPECT_TRUE(expected.Scale == actual.Scale);
  EXPECT_EQ(expected.Context.Get(), actual.Context.Get());
  // The sizes must match before the loop indexes both lists. The assertion leaves only this call:
  // the rest of this object is skipped, while its siblings are still compared.
  ASSERT_EQ(expected.Components.size(), actual.Components.size());
  for (size_t i = 0; i < expected.Components.size(); ++i) {
    EXPECT_EQ(expected.Components[i].Type, actual.Components[i].Type);
    EXPECT_EQ(expected.Components[i].LocalId, actual.Components[i].LocalId);
    EXPECT_EQ(expected.Components[i].Fields.Get(), actual.Components[i].Fields.Get()) << expected.Components[i].Type;
  }
  ASSERT_EQ(expected.Children.size(), actual.Children.size());
  for (size_t i = 0; i < expected.Children.size(); ++i)
    ExpectSameObjects(expected.Children[i], actual.Children[i], path + "/" + expected.Children[i].Name);
}

void ExpectSameScene(const Engine::SceneData& expected, const Engine::SceneData& actual) {
  EXPECT_EQ(expected.Name, actual.Name);
  EXPECT_EQ(expected.Context.Get(), actual.Context.Get());
  ASSERT_EQ(expected.Objects.size(), actual.Objects.size());
  for (size_t i = 0; i < expected.Objects.size(); ++i)
    ExpectSameObjects(expected.Objects[i], actual.Objects[i], expected.Objects[i].Name);
}

const fs::path Expanded = fs::path(GAME_SOURCE_DIR) / "tests/content/expanded";

}  // namespace

// The shipped levels and demo scenes place templates, and package to what their full copies did.
TEST(LevelTemplates, ShippedLevelsAndScenesPackageToTheObjectsOfTheirFormerCopies) {
  // A pack may lie in the packaged data or in the server folder, so both are searched for each
  // level.
  const std::vector<fs::path> roots = {fs::path(GAME_BINARY_DIR) / "data", fs::path(GAME_BINARY_DIR) / "server"};
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Expanded / "levels")) {
    if (!entry.is_regular_file()) continue;
    const std::string stem = entry.path().stem().string();
    // For "level_12" the underscore is at 5, so the text from 6 on, "12", gives level 12. A name
    // without a number there makes stoi throw and fails the test.
    const int level = std::stoi(stem.substr(stem.find('_') + 1));
    SCOPED_TRACE(entry.path().filename().string());
    const auto packaged = PackagedLevel(roots, level);
    ASSERT_TRUE(packaged) << "run the content builder first (scripts/test does)";
    ExpectSameScene(Engine::ParseSceneText(ReadFile(entry.path()), entry.path().string()), *packaged);
    const fs::path authored = FindFile(fs::path(GAME_SOURCE_DIR) / "content/levels", entry.path().filename().string());
    // Equal objects alone would also pass for a level that still holds full copies, so the
    // authored file must mention a template. A level not found under content reads as empty text
    // and fails here as well.
    EXPECT_NE(ReadFile(authored).find("\"template\""), std::string::npos) << "the level places its objects";
    ++compared;
  }
  for (const auto& entry : fs::directory_iterator(Expanded / "scenes")) {
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path packaged = fs::path(GAME_BINARY_DIR) / "data/scenes" / entry.path().filename();
    ASSERT_TRUE(fs::exists(packaged));
    ExpectSameScene(Engine::ParseSceneText(ReadFile(entry.path()), entry.path().string()),
                    Engine::ParseSceneText(ReadFile(packaged), packaged.string()));
    ++compared;
  }
  // Empty folders would run neither loop and pass with nothing compared.
  EXPECT_GT(compared, 0);
}

// A change to a template reaches every level that places it, with no edit to the levels; a placement
// the builder cannot expand, or a placed object a check refuses, stops the build naming the level,
// the placement and the field.
TEST(LevelTemplates, TemplateChangesReachEveryLevelAndBadPlacementsStopTheBuild) {
  ContentBuilderTest::Folder folder;
  const fs::path content = folder.Path / "content";
  // The builder works on a copy, so the edits below never touch the source tree.
  fs::copy(fs::path(GAME_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  const fs::path bush = content / "prefabs/objects/BerryBush.json";
  WriteFile(bush, Replace(ReadFile(bush), "\"Count\": 2", "\"Count\": 3"));
  const fs::path out = folder.Path / "out/data";
  auto run = ContentBuilderTest::RunBuilder(content, out);
  ASSERT_EQ(run.ExitCode, 0) << run.Output;
  // Two levels are read to show that one template edit reaches more than a single level.
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    const auto scene = PackagedLevel({out}, level);
    ASSERT_TRUE(scene);
    // The pointer leads into `scene`, so it is good only within this turn of the loop.
    const Engine::ObjectData* found = nullptr;
    for (const auto& child : scene->Objects[0].Children)
      if (child.Name == "Bush_1") found = &child;
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Components[0].Type, "StorageStateController");
    EXPECT_EQ(found->Components[0].Fields->at("Count"), 3);
  }

  // The level's placement of that name, to break.
  auto placement = [](nlohmann::json& level, const std::string& name) -> nlohmann::json& {
    for (auto& object : level["objects"][0]["children"])
      if (object.value("name", "") == name) return object;
    throw std::logic_error("no placement " + name);
  };
  // Break is a plain function pointer, so its lambdas cannot capture anything. Each string in
  // Named must occur somewhere in the builder's output, in no set order.
  struct Case {
    const char* Label;
    const char* Level;
    void (*Break)(nlohmann::json& placement);
    const char* Placement;
    std::vector<std::string> Named;
  };
  const std::vector<Case> cases = {
      {"a template that does not exist", "level_0.json",
       [](nlohmann::json& p) { p["template"] = "prefabs/objects/BlueBush.json"; }, "Bush_1",
       {"level_0.json: placement \"Level/Bush_1\" field \"template\": no template prefabs/objects/BlueBush.json"}},
      {"an override of a field the template lacks", "level_0.json",
       [](nlohmann::json& p) { p["overrides"]["Stage0:SpriteRenderer.colour"] = 1; }, "House",
       {"level_0.json: placement \"Level/House\" (prefabs/objects/WorkerHouse.json) override "
        "\"Stage0:SpriteRenderer.colour\": the template's SpriteRenderer has no field \"colour\""}},
      // A check of the placed objects names the placement and its template too.
      {"a placed state without its balance asset", "level_2.json",
       [](nlohmann::json& p) { p["overrides"]["Throwing:ResourceTapProviderState.BalanceSettings"] = "producers.none"; },
       "TapSpot",
       {"level_2.json: Level/TapSpot/Throwing field \"BalanceSettings\": no balance asset \"producers.none\"",
        "(placed from prefabs/objects/TapSpot.json as \"Level/TapSpot\")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const fs::path file = content / "levels/pack1" / c.Level;
    const std::string original = ReadFile(file);
    nlohmann::json level = nlohmann::json::parse(original);
    c.Break(placement(level, c.Placement));
    WriteFile(file, level.dump(1));
    run = ContentBuilderTest::RunBuilder(content, out);
    EXPECT_EQ(run.ExitCode, 1);
    for (const std::string& named : c.Named) EXPECT_NE(run.Output.find(named), std::string::npos) << run.Output;
    // Puts the level back so that the next case fails for its own fault alone. Without this, the
    // broken level_0.json of the first case would still be there in the second.
    WriteFile(file, original);
  }
}
