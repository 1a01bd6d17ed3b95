#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/SceneSource.h"
#include "platform/codec/Md5.h"
#include "platform/render/Camera.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "tests/platform/core/EngineFixture.h"

namespace fs = std::filesystem;
using Bundle::AssetBundle;

namespace {

struct Folder {
  fs::path Path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "content-builder-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
  void Write(const std::string& name, const std::string& text) const {
    fs::create_directories((Path / name).parent_path());
    std::ofstream(Path / name, std::ios::binary) << text;
  }
};

struct BuildRun {
  int ExitCode = -1;
  std::string Output;
};

BuildRun RunBuilder(const fs::path& content, const fs::path& out) {
  fs::path builder = fs::path(GAME_BINARY_DIR) / "bin" / "content_builder";
  std::string command = "'" + builder.string() + "' --content '" + content.string() + "' --out '" + out.string() + "' 2>&1";
  BuildRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.Output += buffer;
  int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Md5sum(const fs::path& file) {
  std::FILE* pipe = popen(("md5sum '" + file.string() + "'").c_str(), "r");
  char buffer[128] = {};
  std::string out;
  if (pipe && std::fgets(buffer, sizeof buffer, pipe)) out = buffer;
  if (pipe) pclose(pipe);
  out = out.substr(0, out.find(' '));
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NoImages final : public Render::IImageDecoder {
 public:
  std::optional<Render::DecodedImage> Decode(std::span<const uint8_t>, std::string& error) const override {
    error = "no decoder in this test";
    return std::nullopt;
  }
};

// The real content, built once for the whole suite.
class ContentBuilderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new Folder();
    run = RunBuilder(fs::path(GAME_SOURCE_DIR) / "content", folder->Path / "data");
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(GAME_BINARY_DIR) / "bin" / "content_builder"))
        << "build the content_builder target first";
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
  }
  static fs::path Data() { return folder->Path / "data"; }
  static fs::path Server() { return folder->Path / "server" / "0.1.0" / "Windows"; }
  static std::unique_ptr<AssetBundle> Open(const fs::path& file) {
    std::string error;
    auto bundle = AssetBundle::OpenFile(file.string(), &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
  }

  static inline Folder* folder = nullptr;
  static inline BuildRun run;
};

}  // namespace

TEST_F(ContentBuilderTest, PackOneAndTheCommonBundleArePackagedUnderThePlatformFolder) {
  auto index = ReadText(Data() / "index.txt");
  for (const char* file : {"Windows/common\n", "Windows/levelpack1\n", "Windows/levelpack1_settings\n"})
    EXPECT_NE(index.find(file), std::string::npos) << file;
  EXPECT_EQ(index.find("levelpack2"), std::string::npos);  // downloadable only
  EXPECT_FALSE(fs::exists(Data() / "Windows" / "levelpack2"));

  auto scenes = Open(Data() / "Windows" / "levelpack1");
  ASSERT_TRUE(scenes);
  EXPECT_EQ(scenes->Name(), "levelpack1");
  EXPECT_EQ(scenes->Version(), "0.1.0");
  EXPECT_EQ(scenes->GetAllScenePaths(), (std::vector<std::string>{"Assets/Levels/0/level_0.json",
                                                                   "Assets/Levels/1/level_1.json",
                                                                   "Assets/Levels/2/level_2.json"}));
  auto settings = Open(Data() / "Windows" / "levelpack1_settings");
  ASSERT_TRUE(settings);
  for (int level = 0; level < 3; ++level) {
    std::string n = std::to_string(level);
    auto record = settings->LoadRecord("Assets/Levels/" + n + "/Resources/LevelSettings/Level" + n + "Settings.asset");
    ASSERT_TRUE(record) << level;
    EXPECT_EQ((*record)["type"], "LevelSettings");
    EXPECT_EQ((*record)["Level"], level);
    for (const char* key : {"FullTime", "GoldTime", "SilverTime", "FailCount", "PredictedFailCount", "GoalDefinitions",
                            "ResourcesOnStart", "VisibleResourceTypes", "SpellsOnLevel"})
      EXPECT_TRUE(record->contains(key)) << key;
    EXPECT_LT((*record)["GoldTime"].get<int>(), (*record)["FullTime"].get<int>());
  }
}

TEST_F(ContentBuilderTest, DownloadablePacksCarryChecksumsThatMatchMd5sum) {
  for (int pack : {1, 2}) {
    std::string name = "levelpack" + std::to_string(pack);
    fs::path folder = pack == 1 ? Data() / "Windows" : Server();
    std::string expected = name + ":" + Md5sum(folder / name) + "\n" + name + "_settings:" +
                           Md5sum(folder / (name + "_settings")) + "\n";
    EXPECT_EQ(ReadText(Server() / (name + "_checksum")), expected);
  }
  auto pack2 = Open(Server() / "levelpack2");
  ASSERT_TRUE(pack2);
  EXPECT_EQ(pack2->GetAllScenePaths(),
            (std::vector<std::string>{"Assets/Levels/30/level_30.json", "Assets/Levels/31/level_31.json"}));
  auto settings2 = Open(Server() / "levelpack2_settings");
  ASSERT_TRUE(settings2);
  EXPECT_TRUE(settings2->LoadRecord("Assets/Levels/30/Resources/LevelSettings/Level30Settings.asset"));
}

TEST_F(ContentBuilderTest, TheSameContentBuildsTheSameBytes) {
  Folder again;
  auto second = RunBuilder(fs::path(GAME_SOURCE_DIR) / "content", again.Path / "data");
  ASSERT_EQ(second.ExitCode, 0) << second.Output;
  for (const char* file : {"levelpack1_checksum", "levelpack2_checksum"})
    EXPECT_EQ(ReadText(Server() / file), ReadText(again.Path / "server" / "0.1.0" / "Windows" / file));
  EXPECT_EQ(Codec::Md5::FileHexUpper((Data() / "Windows" / "common").string()),
            Codec::Md5::FileHexUpper((again.Path / "data" / "Windows" / "common").string()));
}

TEST_F(ContentBuilderTest, EveryLevelSceneLoadsThroughTheEngine) {
  for (const fs::path& file : {Data() / "Windows" / "levelpack1", Server() / "levelpack2"}) {
    auto bundle = Open(file);
    ASSERT_TRUE(bundle);
    Bundle::SceneSource source(*bundle);
    for (const auto& path : bundle->GetAllScenePaths()) {
      EngineFixture fixture;
      NoImages decoder;
      Render::SpriteLibrary sprites(*fixture.Data, decoder, fixture.engine->Log());
      Render::RegisterComponents(fixture.engine->Registry(), sprites);
      auto op = fixture.engine->Scenes().LoadSceneAsync(path, Engine::LoadSceneMode::Single, &source);
      fixture.Step(2);
      ASSERT_TRUE(op->IsDone()) << path;
      EXPECT_FALSE(op->HasError()) << path << ": " << op->Error();
      EXPECT_NE(Render::Camera::Main(fixture.World()), nullptr) << path;
      EXPECT_NE(fixture.World().FindByName("House"), nullptr) << path;
    }
  }
}

TEST_F(ContentBuilderTest, TheCommonBundleHoldsTheTaggedAtlasesAndTheClips) {
  auto common = Open(Data() / "Windows" / "common");
  ASSERT_TRUE(common);
  EXPECT_EQ(common->Name(), "common");
  std::set<std::string> tags;
  for (const auto& atlas : common->LoadAllAtlases()) {
    tags.insert(atlas.Tag());
    for (const auto& page : atlas.Pages()) {
      auto png = common->ReadBytes(page.Path);
      ASSERT_TRUE(png) << page.Path;
      EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");
    }
  }
  EXPECT_EQ(tags, (std::set<std::string>{"Environment", "GamepadAtlas", "Objects", "ResourcesUI"}));
  auto icons = common->LoadAtlas("Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas");
  ASSERT_TRUE(icons);
  for (const char* name : {"Food", "Wood", "Gold", "FoodTap", "Food0", "Food4", "SpellPoint"})
    EXPECT_NE(icons->FindSprite(name), nullptr) << name;
  EXPECT_TRUE(common->LoadAtlas("Assets/Atlases/GamepadAtlas/GamepadAtlas.spriteatlas"));
  if (fs::exists(fs::path(GAME_SOURCE_DIR) / "content/audio/assets/audio/content/goal/updated.wav")) {
    EXPECT_EQ(common->TypeOf("Assets/Audio/Content/Goal/Updated.wav"), Bundle::EntryType::AudioClip);
  }
}

// Authoring faults stop the build with the file and the reason.
TEST(ContentBuilderFaults, BrokenLevelContentIsRefused) {
  const std::string scene = R"({"format": 1, "objects": []})";
  auto settings = [](int level, int full, int gold) {
    return nlohmann::json{{"type", "LevelSettings"}, {"Level", level}, {"FullTime", full}, {"GoldTime", gold},
                          {"SilverTime", 0}, {"FailCount", 0}, {"PredictedFailCount", 0},
                          {"GoalDefinitions", nlohmann::json::array()}, {"ResourcesOnStart", nlohmann::json::array()},
                          {"VisibleResourceTypes", nlohmann::json::array()}, {"SpellsOnLevel", nlohmann::json::array()}}
        .dump();
  };
  struct Case {
    const char* Label;
    std::vector<std::pair<std::string, std::string>> Files;
    const char* Reason;
  };
  const std::vector<Case> cases = {
      {"a level in the wrong pack",
       {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 50)},
        {"pack1/level_30.json", scene}, {"pack1/level_30.settings.json", settings(30, 100, 50)}},
       "does not belong to pack 1"},
      {"a level without settings", {{"pack1/level_0.json", scene}}, "has no settings"},
      {"settings naming another level", {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(1, 100, 50)}},
       "\"Level\" is not 0"},
      {"a gold time not below the full time",
       {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 100)}}, "GoldTime < FullTime"},
      {"a stray file", {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 50)}, {"pack1/notes.txt", "x"}},
       "only level_"},
      {"a scene that is no scene", {{"pack1/level_0.json", "[1, 2]"}, {"pack1/level_0.settings.json", settings(0, 100, 50)}},
       "not a JSON object"},
      {"no pack 1", {{"pack2/level_30.json", scene}, {"pack2/level_30.settings.json", settings(30, 100, 50)}}, "no pack1"},
      {"a resource type the game does not know",
       {{"pack1/level_0.json", scene},
        {"pack1/level_0.settings.json",
         [&] {
           auto record = nlohmann::json::parse(settings(0, 100, 50));
           record["VisibleResourceTypes"] = {"Food", "Stone"};
           return record.dump();
         }()}},
       "field \"VisibleResourceTypes[1]\": unknown value \"Stone\""},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    for (const auto& [name, text] : c.Files) content.Write("levels/" + name, text);
    auto run = RunBuilder(content.Path, content.Path / "out" / "data");
    EXPECT_NE(run.ExitCode, 0) << c.Label;
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << c.Label << ": " << run.Output;
  }
}

namespace {

// A boot scene whose GameManagerInstaller authors these bonus and level numbers.
std::string BootScene(int maxLevel, int first, int last) {
  nlohmann::json scene = nlohmann::json::parse(R"({"format": 1, "objects": [], "context": {"installers": [
      {"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0", "BuildType": "Dalvo"}}]}})");
  scene["context"]["installers"].push_back(
      {{"type", "GameManagerInstaller"},
       {"settings",
        {{"GameSettings", {{"MaxLevel", maxLevel}, {"ChapterCount", 5}, {"ChapterLength", 15},
                           {"FirstBonusLevel", first}, {"LastBonusLevel", last}, {"YurnBonusLevel", 73}}}}}});
  return scene.dump();
}

std::string LevelRecord(const std::function<void(nlohmann::json&)>& change) {
  nlohmann::json record = {{"type", "LevelSettings"}, {"Level", 0}, {"FullTime", 100}, {"GoldTime", 50},
                           {"SilverTime", 0}, {"FailCount", 0}, {"PredictedFailCount", 0},
                           {"GoalDefinitions", {"type=count\nresource=Food\ncount=3"}},
                           {"ResourcesOnStart", nlohmann::json::array()},
                           {"VisibleResourceTypes", nlohmann::json::array()}, {"SpellsOnLevel", nlohmann::json::array()}};
  change(record);
  return record.dump();
}

}  // namespace

// The level progression needs FirstBonusLevel <= LastBonusLevel < MaxLevel in the record of every
// build type; goals and level records must hold what the game can read.
TEST(ContentBuilderFaults, BrokenGameSettingsGoalsAndLevelRecordsAreRefusedByFileAndField) {
  const std::string scene = R"({"format": 1, "objects": []})";
  auto same = [](nlohmann::json&) {};
  struct Case {
    const char* Label;
    std::string Boot;
    std::string Settings;
    const char* Reason;  // empty: the build succeeds
  };
  const std::vector<Case> cases = {
      {"bonus levels below the highest level of every build", BootScene(78, 60, 63), LevelRecord(same), ""},
      {"the last bonus level at the Dalvo build's highest level", BootScene(78, 60, 64), LevelRecord(same),
       "empty.json: installer GameManagerInstaller field \"GameSettings.LastBonusLevel\": 64 is not below MaxLevel 64 "
       "in the Dalvo build"},
      {"the last bonus level past the authored highest level", BootScene(40, 30, 50), LevelRecord(same),
       "field \"GameSettings.LastBonusLevel\": 50 is not below MaxLevel 40 in the All build"},
      {"a bonus range the wrong way round", BootScene(78, 62, 61), LevelRecord(same),
       "field \"GameSettings.FirstBonusLevel\": 62 is above LastBonusLevel 61 in the Dalvo build"},
      {"game settings of the wrong kind", BootScene(78, 60, 63).replace(BootScene(78, 60, 63).find("\"MaxLevel\":78"), 13,
                                                                         "\"MaxLevel\":\"x\""),
       LevelRecord(same), "field \"GameSettings\" field \"MaxLevel\": expected an integer"},
      {"a goal resource that is no resource type", BootScene(78, 60, 63),
       LevelRecord([](nlohmann::json& r) { r["GoalDefinitions"] = {"type=count\ncount=2", "type=count\nRESOURCE = \"Stone\""}; }),
       "level_0.settings.json: \"GoalDefinitions[1]\" names the resource \"Stone\", which is no resource type"},
      {"a goal resource in another case", BootScene(78, 60, 63),
       LevelRecord([](nlohmann::json& r) { r["GoalDefinitions"] = {"type=count\nresource=wOOD\ncount=2"}; }), ""},
      {"a negative start count", BootScene(78, 60, 63),
       LevelRecord([](nlohmann::json& r) { r["ResourcesOnStart"] = {{{"ResourceType", "Food"}, {"ResourceCount", -1}}}; }),
       "field \"ResourcesOnStart[0]\" field \"ResourceCount\": is a negative count"},
      {"an unknown spell", BootScene(78, 60, 63),
       LevelRecord([](nlohmann::json& r) { r["SpellsOnLevel"] = {{{"SpellType", "Fireball"}, {"Value", 5}}}; }),
       "field \"SpellsOnLevel[0]\" field \"SpellType\": unknown value \"Fireball\""},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json", c.Boot);
    content.Write("levels/pack1/level_0.json", scene);
    content.Write("levels/pack1/level_0.settings.json", c.Settings);
    auto run = RunBuilder(content.Path, content.Path / "out" / "data");
    if (std::string(c.Reason).empty()) {
      EXPECT_EQ(run.ExitCode, 0) << c.Label << ": " << run.Output;
      continue;
    }
    EXPECT_NE(run.ExitCode, 0) << c.Label;
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << c.Label << ": " << run.Output;
  }
}

TEST(ContentBuilderFaults, ALevelSpellWithoutABalanceRecordAndAnEmptyChestSetAreRefused) {
  auto sceneWith = [](const std::string& installers) {
    return R"({"format": 1, "context": {"scope": "scene", "installers": [)" + installers + R"(]}, "objects": []})";
  };
  const std::string spells =
      R"({"type": "SpellManagerInstaller", "settings": {"SpellBalanceSettings": [{"SpellType": "Acceleration", "Time": 5, "FloatValue0": 1.5}]}})";
  auto offering = [](const char* spell) {
    return LevelRecord([spell](nlohmann::json& r) { r["SpellsOnLevel"] = {{{"SpellType", spell}, {"Value", 30}}}; });
  };
  struct Case {
    const char* Label;
    std::string Scene;
    std::string Settings;
    const char* Reason;  // empty: the build succeeds
  };
  const std::vector<Case> cases = {
      {"a spell with its balance record", sceneWith(spells), offering("Acceleration"), ""},
      {"a spell without one", sceneWith(spells), offering("BonusResources"),
       "level_0.settings.json field \"SpellsOnLevel\": the spell BonusResources has no balance record in the level "
       "scene's SpellManagerInstaller"},
      {"a level without a spell installer", sceneWith(""), offering("Acceleration"), "the spell Acceleration has no balance"},
      {"a chest set without items",
       sceneWith(R"({"type": "ChestManagerInstaller", "settings": {"ChestSetSettings": {"LevelChestSets": [)"
                 R"({"ChestItems": [{"ItemType": "Coin"}]}, {"ChestItems": []}]}}})"),
       LevelRecord([](nlohmann::json&) {}),
       "level_0.json: installer ChestManagerInstaller field \"ChestSetSettings.LevelChestSets[1].ChestItems\": a chest "
       "set needs at least one item"},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json", BootScene(78, 60, 63));
    content.Write("levels/pack1/level_0.json", c.Scene);
    content.Write("levels/pack1/level_0.settings.json", c.Settings);
    auto run = RunBuilder(content.Path, content.Path / "out" / "data");
    if (std::string(c.Reason).empty()) {
      EXPECT_EQ(run.ExitCode, 0) << c.Label << ": " << run.Output;
      continue;
    }
    EXPECT_NE(run.ExitCode, 0) << c.Label;
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << c.Label << ": " << run.Output;
  }
}
