// The content builder's check of the boot scenes' pack settings against the build settings and the
// level packs, and the count of packs that the tests' data gives its boot scenes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/content_builder/PackSettingsCheck.h"
#include "app/content_builder/SceneExpansion.h"
#include "tests/services/ContentBuilderRun.h"

namespace {

namespace fs = std::filesystem;
using Packs = std::map<int, std::vector<ContentBuilder::LevelSource>>;

// A boot scene whose PackManagerInstaller has these settings (null: the installer is not there).
std::string BootScene(const nlohmann::json& settings) {
  nlohmann::json installers = {"SignalBusInstaller"};
  if (!settings.is_null()) installers.push_back({{"type", "PackManagerInstaller"}, {"settings", settings}});
  return nlohmann::json{{"format", 1}, {"name", "empty"}, {"context", {{"scope", "application"}, {"installers", installers}}},
                        {"objects", nlohmann::json::array()}}
      .dump();
}

// Packs of one level each, authored under `levels/pack<n>/`.
Packs PacksOf(const fs::path& content, std::initializer_list<int> numbers, int lengthPack = 15) {
  Packs packs;
  for (int n : numbers) {
    const int level = (n - 1) * lengthPack;
    const fs::path folder = content / "levels" / ("pack" + std::to_string(n));
    packs[n].push_back({level, folder / ("level_" + std::to_string(level) + ".json"),
                        folder / ("level_" + std::to_string(level) + ".settings.json")});
  }
  return packs;
}

int CountPackOf(const fs::path& scene) {
  std::ifstream in(scene);
  const nlohmann::json json = nlohmann::json::parse(in);
  for (const auto& installer : json["context"]["installers"])
    if (installer.is_object() && installer.value("type", "") == "PackManagerInstaller")
      return installer["settings"].value("CountPack", -1);
  return -1;
}

TEST(PackSettingsCheck, RefusesABootSceneThatCutsOrCountsThePacksUnlikeTheBuild) {
  struct Case {
    const char* Label;
    nlohmann::json Settings;
    std::initializer_list<int> Shipped;
    std::string Error;  // after the scene's path; empty: accepted
  };
  const Case cases[] = {
      {"as the build cuts and counts", {{"CountPack", 2}, {"LengthPack", 15}}, {1, 2}, ""},
      {"more packs counted than shipped", {{"CountPack", 4}, {"LengthPack", 15}}, {1}, ""},
      {"no pack installer", nullptr, {1, 2, 3}, ""},
      {"a pack length unlike the build's", {{"CountPack", 2}, {"LengthPack", 30}}, {1, 2},
       ": installer PackManagerInstaller field \"LengthPack\": 30 levels a pack, but the build settings cut packs of 15"},
      {"the length left to the installer's default", {{"CountPack", 2}}, {1},
       ": installer PackManagerInstaller field \"LengthPack\": 30 levels a pack, but the build settings cut packs of 15"},
      {"a pack past the count", {{"CountPack", 2}, {"LengthPack", 15}}, {1, 2, 3},
       ": installer PackManagerInstaller field \"CountPack\": 2 packs, but {levels}/pack3 holds pack 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    ContentBuilderTest::Folder content;
    content.Write("scenes/empty.json", BootScene(c.Settings));
    ContentBuilderTest::Folder out;
    ContentBuilder::ExpandedContent expanded(content.Path);
    std::string error;
    try {
      EXPECT_TRUE(ContentBuilder::CheckPackSettings(expanded, out.Path, 15, PacksOf(content.Path, c.Shipped), {}).empty());
    } catch (const std::runtime_error& e) {
      error = e.what();
    }
    std::string expected = c.Error;
    if (const size_t at = expected.find("{levels}"); at != std::string::npos)
      expected.replace(at, 8, (content.Path / "levels").string());
    EXPECT_EQ(error, expected.empty() ? "" : (content.Path / "scenes" / "empty.json").string() + expected);
    EXPECT_TRUE(fs::is_empty(out.Path)) << "the shipped boot scenes are packaged as they are";
  }
}

// The packs that only the extra levels hold are the tests' data's own: each boot scene counts them.
TEST(PackSettingsCheck, TheTestsDataBootScenesCountThePacksOnlyTheExtraLevelsHold) {
  ContentBuilderTest::Folder content;
  content.Write("scenes/empty.json", BootScene({{"CountPack", 2}, {"LengthPack", 15}}));
  content.Write("scenes/gallery.json", BootScene({{"CountPack", 5}, {"LengthPack", 15}}));
  content.Write("scenes/menu.json", BootScene(nullptr));
  ContentBuilderTest::Folder extraFolder;
  ContentBuilderTest::Folder out;
  ContentBuilder::ExpandedContent expanded(content.Path);
  const Packs shipped = PacksOf(content.Path, {1, 2});
  const Packs extra = PacksOf(extraFolder.Path, {1, 3});  // pack 1 is shipped too: not the tests' own
  EXPECT_EQ(ContentBuilder::CheckPackSettings(expanded, out.Path, 15, shipped, extra), (std::set<int>{3}));
  EXPECT_EQ(CountPackOf(out.Path / "empty.json"), 3);
  EXPECT_FALSE(fs::exists(out.Path / "gallery.json")) << "it counts five already";
  EXPECT_FALSE(fs::exists(out.Path / "menu.json"));
}

// The builder runs the check over the real content: a boot scene that cuts packs unlike the build
// settings stops the build, naming the scene, the installer and the field.
TEST(PackSettingsCheck, TheBuilderRefusesABootSceneUnlikeTheBuildSettings) {
  ContentBuilderTest::Folder folder;
  const fs::path content = folder.Path / "content";
  fs::copy(fs::path(GAME_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  const fs::path scene = content / "scenes" / "windows.json";
  std::ifstream in(scene);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const std::string shipped = "\"LengthPack\": 15";
  const size_t at = text.find(shipped);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, shipped.size(), "\"LengthPack\": 30");
  std::ofstream(scene, std::ios::binary | std::ios::trunc) << text;
  const auto run = ContentBuilderTest::RunBuilder(content, folder.Path / "out" / "data");
  EXPECT_NE(run.ExitCode, 0);
  EXPECT_NE(run.Output.find(scene.string() + ": installer PackManagerInstaller field \"LengthPack\": 30 levels a pack, "
                                             "but the build settings cut packs of 15"),
            std::string::npos)
      << run.Output;
}

}  // namespace
