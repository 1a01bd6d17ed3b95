/*
 * Runs the built content_builder program as a separate process and checks what it writes, or the
 * words with which it refuses faulty content. The tests on the fixture share one build of the real
 * content, made before the first of them runs, and treat its folder as read-only; a test that
 * needs another build makes a folder of its own. The fault tests write a tiny content tree per
 * case, start from valid pieces, break one thing and look for the expected reason in the output.
 * Bundles are opened again with the engine's own reader, so what the builder writes is checked
 * against what that reader accepts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "kernel/Path/WayPoint.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/SceneSource.h"
#include "platform/codec/Md5.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneData.h"
#include "platform/render/Camera.h"
#include "platform/render/IImageDecoder.h"
#include "platform/render/RegisterComponents.h"
#include "platform/render/SpriteLibrary.h"
#include "rules/AchievementManager/AchievementSignalSender.h"
#include "tests/platform/core/EngineFixture.h"
#include "tests/services/ContentBuilderRun.h"
#include "tests/rules/TestLevels.h"

namespace fs = std::filesystem;
using Bundle::AssetBundle;

namespace {

using ContentBuilderTest::BuildRun;
using ContentBuilderTest::Folder;
using ContentBuilderTest::RunBuilder;

// Builds `content`: an empty `reason` expects success, any other a failure whose output says it.
void ExpectBuild(const fs::path& content, const std::string& label, const std::string& reason) {
  // The output goes two folders deep because the builder puts a `server` folder beside the folder
  // given as --out. With `out/data` both end up inside the content folder, so they are removed
  // with it.
  auto run = RunBuilder(content, content / "out" / "data");
  if (reason.empty()) {
    EXPECT_EQ(run.ExitCode, 0) << label << ": " << run.Output;
    return;
  }
  // A crash or a missing program gives a non-zero code too. The reason in the output is what shows
  // that the intended check stopped the build.
  EXPECT_NE(run.ExitCode, 0) << label;
  EXPECT_NE(run.Output.find(reason), std::string::npos) << label << ": " << run.Output;
}

// The MD5 of a file as upper-case hex, taken from the system's md5sum tool rather than the
// engine's own code, so that the builder's checksums are held against an independent result. It is
// an empty string when the tool prints nothing.
std::string Md5sum(const fs::path& file) {
  std::FILE* pipe = popen(("md5sum '" + file.string() + "'").c_str(), "r");
  char buffer[128] = {};
  std::string out;
  // One read of the first line is enough: the digest's 32 characters come first, ahead of the
  // file's path, so a long path that overflows the buffer costs nothing.
  if (pipe && std::fgets(buffer, sizeof buffer, pipe)) out = buffer;
  if (pipe) pclose(pipe);
  // md5sum prints the digest, blanks and then the path; the cut at the first blank leaves the
  // digest. With no blank, find gives npos and the text stays whole.
  out = out.substr(0, out.find(' '));
  // The checksum files hold upper-case digits while md5sum prints lower case. The cast to unsigned
  // char is needed because toupper is undefined for negative char values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The whole file byte for byte: binary mode keeps line ends as they are, so the result serves for
// bundles as well as for text. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An image decoder that refuses every image with an error. The sprite library needs a decoder to
// be constructed, and the scene test looks at objects and components, not at pixels.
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
  // gtest calls this once before the first test of the suite. The result is only stored here;
  // SetUp checks it, so that a failed build is reported by each test that depends on it.
  static void SetUpTestSuite() {
    folder = new Folder();
    run = RunBuilder(fs::path(GAME_SOURCE_DIR) / "content", folder->Path / "data");
  }
  static void TearDownTestSuite() {
    // Deleting the Folder also removes the built files from the disk, so this must wait until the
    // last test of the suite has read them.
    delete folder;
    folder = nullptr;
  }
  // A fatal failure in SetUp keeps the test's body from running, so the bodies may take a finished
  // build for granted.
  void SetUp() override {
    // Checked ahead of the exit code because a missing program would otherwise show up only as a
    // shell error, without the hint about the target to build.
    ASSERT_TRUE(fs::exists(fs::path(GAME_BINARY_DIR) / "bin" / "content_builder"))
        << "build the content_builder target first";
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
  }
  static fs::path Data() { return folder->Path / "data"; }
  // The download side of the build: it lies beside `data`, under the content's version and then
  // the platform. The version 0.1.0 is the one the bundles of the real content carry too.
  static fs::path Server() { return folder->Path / "server" / "0.1.0" / "Windows"; }
  // Opens a bundle and records the reader's error on failure. The check here does not stop the
  // test, since gtest's ASSERT macros cannot be used in a function that returns a value; callers
  // must therefore assert the pointer before they use it.
  static std::unique_ptr<AssetBundle> Open(const fs::path& file) {
    std::string error;
    auto bundle = AssetBundle::OpenFile(file.string(), &error);
    EXPECT_TRUE(bundle) << error;
    return bundle;
  }

  // Owned by the suite and valid between SetUpTestSuite and TearDownTestSuite. It is static
  // because gtest makes a new fixture object for each test while the build is shared.
  static inline Folder* folder = nullptr;
  // Exit code and output of the shared build, written once in SetUpTestSuite and only read
  // afterwards. Before the build the exit code is -1, which SetUp would refuse.
  static inline BuildRun run;
};

}  // namespace

TEST_F(ContentBuilderTest, PackOneAndTheCommonBundleArePackagedUnderThePlatformFolder) {
  auto index = ReadText(Data() / "index.txt");
  // The line end belongs to the name searched for: without it \"levelpack1\" would also be found
  // inside \"levelpack1_settings\", and a missing pack would go unnoticed.
  for (const char* file : {"Windows/common\n", "Windows/levelpack1\n", "Windows/levelpack1_settings\n"})
    EXPECT_NE(index.find(file), std::string::npos) << file;
  EXPECT_EQ(index.find("levelpack2"), std::string::npos);  // downloadable only
  EXPECT_FALSE(fs::exists(Data() / "Windows" / "levelpack2"));

  auto scenes = Open(Data() / "Windows" / "levelpack1");
  ASSERT_TRUE(scenes);
  EXPECT_EQ(scenes->Name(), "levelpack1");
  EXPECT_EQ(scenes->Version(), "0.1.0");
  // Pack 1 ships the first chapter, levels 0 to 14, in level order.
  constexpr int LastLevelOfPackOne = 14;
  // The expected paths are built in rising level number and compared as a list, so a missing,
  // extra or misplaced scene fails. Sorted as text, level 10 would come before level 2.
  std::vector<std::string> expected;
  for (int level = 0; level <= LastLevelOfPackOne; ++level)
    expected.push_back("Assets/Levels/" + std::to_string(level) + "/level_" + std::to_string(level) + ".json");
  EXPECT_EQ(scenes->GetAllScenePaths(), expected);
  auto settings = Open(Data() / "Windows" / "levelpack1_settings");
  ASSERT_TRUE(settings);
  for (int level = 0; level <= LastLevelOfPackOne; ++level) {
    std::string n = std::to_string(level);
    // Settings live in a bundle of their own, one record per level. For level 3 the path is
    // Assets/Levels/3/Resources/LevelSettings/Level3Settings.asset.
    auto record = settings->LoadRecord("Assets/Levels/" + n + "/Resources/LevelSettings/Level" + n + "Settings.asset");
    ASSERT_TRUE(record) << level;
    EXPECT_EQ((*record)["type"], "LevelSettings");
    EXPECT_EQ((*record)["Level"], level);
    for (const char* key : {"FullTime", "GoldTime", "SilverTime", "FailCount", "PredictedFailCount", "GoalDefinitions",
                            "ResourcesOnStart", "VisibleResourceTypes", "SpellsOnLevel"})
      EXPECT_TRUE(record->contains(key)) << key;
    // The same rule that the builder enforces when it refuses a gold time not below the full time,
    // here read back from the shipped records.
    EXPECT_LT((*record)["GoldTime"].get<int>(), (*record)["FullTime"].get<int>());
  }
}

// The test worlds' bare levels are pack 3 of the tests' data, packaged beside pack 1, and that data's
// boot scenes count three packs; the shipped data has no pack 3 and counts two.
TEST_F(ContentBuilderTest, TheTestWorldsLevelsArePackThreeOfTheTestDataOnly) {
  // A second build of the same content into a folder of its own, with the test levels added. The
  // shared build stays as it is and serves as the one to compare with.
  Folder testData;
  const fs::path testLevels = fs::path(GAME_SOURCE_DIR) / "tests" / "content" / "levels";
  auto built = RunBuilder(fs::path(GAME_SOURCE_DIR) / "content", testData.Path / "data", testLevels);
  ASSERT_EQ(built.ExitCode, 0) << built.Output;
  const fs::path packaged = testData.Path / "data" / "Windows";
  auto scenes = Open(packaged / ("levelpack" + std::to_string(TestLevels::Pack)));
  ASSERT_TRUE(scenes);
  std::vector<std::string> expected;
  for (int level = TestLevels::First; level <= TestLevels::Last; ++level)
    expected.push_back("Assets/Levels/" + std::to_string(level) + "/level_" + std::to_string(level) + ".json");
  EXPECT_EQ(scenes->GetAllScenePaths(), expected);
  auto settings = Open(packaged / ("levelpack" + std::to_string(TestLevels::Pack) + "_settings"));
  ASSERT_TRUE(settings);
  // Each settings record must name its own level, so a record stored under the path of its
  // neighbour is caught.
  for (int level = TestLevels::First; level <= TestLevels::Last; ++level) {
    std::string n = std::to_string(level);
    auto record = settings->LoadRecord("Assets/Levels/" + n + "/Resources/LevelSettings/Level" + n + "Settings.asset");
    ASSERT_TRUE(record) << level;
    EXPECT_EQ((*record)["Level"], level);
  }
  const fs::path testServer = testData.Path / "server" / "0.1.0" / "Windows";
  // A packaged pack has its bundle in `data` and its checksum file on the server side; a
  // downloadable one has both on the server side. Pack 3 must follow the first pattern.
  EXPECT_FALSE(fs::exists(testServer / "levelpack3")) << "packaged, not downloaded";
  EXPECT_TRUE(fs::exists(testServer / "levelpack3_checksum")) << "the game asks for every pack's checksums";
  EXPECT_NE(ReadText(testData.Path / "data" / "index.txt").find("Windows/levelpack3\n"), std::string::npos);
  // Packs 1 and 2 are the same either way.
  EXPECT_EQ(ReadText(packaged / "levelpack1"), ReadText(Data() / "Windows" / "levelpack1"));
  // The checksum file holds the digests of the pack and of its settings, so equal text here means
  // equal bundles without reading pack 2 itself.
  EXPECT_EQ(ReadText(Server() / "levelpack2_checksum"), ReadText(testServer / "levelpack2_checksum"));
  // The boot scenes count the packs their data holds.
  auto countPack = [](const fs::path& scene) {
    const nlohmann::json json = nlohmann::json::parse(ReadText(scene));
    // An installer may be authored as a plain string as well as an object, and value() throws on
    // anything but an object, so is_object has to be asked first. A scene without the installer
    // gives -1, which matches neither expected count.
    for (const auto& installer : json["context"]["installers"])
      if (installer.is_object() && installer.value("type", "") == "PackManagerInstaller")
        return installer["settings"]["CountPack"].get<int>();
    return -1;
  };
  for (const char* scene : {"empty.json", "windows.json"}) {
    SCOPED_TRACE(scene);
    EXPECT_EQ(countPack(testData.Path / "data" / "scenes" / scene), TestLevels::Pack);
    EXPECT_EQ(countPack(Data() / "scenes" / scene), 2);
  }
  // The shared build got no extra levels, so no trace of pack 3 may appear there, neither the
  // bundle nor its checksums.
  EXPECT_FALSE(fs::exists(Data() / "Windows" / "levelpack3"));
  EXPECT_FALSE(fs::exists(Server() / "levelpack3_checksum"));
}

TEST_F(ContentBuilderTest, DownloadablePacksCarryChecksumsThatMatchMd5sum) {
  for (int pack : {1, 2}) {
    std::string name = "levelpack" + std::to_string(pack);
    // Pack 1 ships in the packaged data and pack 2 waits on the server, yet the checksum files of
    // both lie on the server. The bundle is therefore looked up in a folder that depends on the
    // pack, the checksum file in one that does not.
    fs::path folder = pack == 1 ? Data() / "Windows" : Server();
    // The whole file is two lines of name, colon and upper-case digest: the pack first, its
    // settings second. The comparison is exact, so order and the final line end count.
    std::string expected = name + ":" + Md5sum(folder / name) + "\n" + name + "_settings:" +
                           Md5sum(folder / (name + "_settings")) + "\n";
    EXPECT_EQ(ReadText(Server() / (name + "_checksum")), expected);
  }
  // Pack 2 is the second chapter: the levels content/levels/pack2 holds, all within 15 to 29.
  std::vector<int> levels;
  for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "content" / "levels" / "pack2")) {
    const std::string name = entry.path().filename().string();
    // The settings file of a level also starts with \"level_\" and is skipped, or the level would
    // be counted twice. The prefix has 6 characters: \"level_15.json\" leaves \"15.json\", and
    // stoi stops at the dot and gives 15.
    if (name.starts_with("level_") && !name.ends_with(".settings.json")) levels.push_back(std::stoi(name.substr(6)));
  }
  // A directory is listed in no fixed order, while the bundle is expected in level order. Sorting
  // the numbers also lets front and back stand for the lowest and highest level below.
  std::sort(levels.begin(), levels.end());
  // front and back of an empty vector are undefined, so the test has to stop here when no level
  // was found.
  ASSERT_FALSE(levels.empty());
  EXPECT_GE(levels.front(), 15);
  EXPECT_LE(levels.back(), 29);
  std::vector<std::string> expected;
  for (int level : levels)
    expected.push_back("Assets/Levels/" + std::to_string(level) + "/level_" + std::to_string(level) + ".json");
  auto pack2 = Open(Server() / "levelpack2");
  ASSERT_TRUE(pack2);
  EXPECT_EQ(pack2->GetAllScenePaths(), expected);
  auto settings2 = Open(Server() / "levelpack2_settings");
  ASSERT_TRUE(settings2);
  for (int level : levels) {
    const std::string n = std::to_string(level);
    EXPECT_TRUE(settings2->LoadRecord("Assets/Levels/" + n + "/Resources/LevelSettings/Level" + n + "Settings.asset")) << n;
  }
}

TEST_F(ContentBuilderTest, TheSameContentBuildsTheSameBytes) {
  Folder again;
  auto second = RunBuilder(fs::path(GAME_SOURCE_DIR) / "content", again.Path / "data");
  ASSERT_EQ(second.ExitCode, 0) << second.Output;
  // Comparing the checksum files covers both packs and their settings at once, since they hold the
  // digests of those bundles. A timestamp or an unordered listing that leaked into a bundle would
  // show up here.
  for (const char* file : {"levelpack1_checksum", "levelpack2_checksum"})
    EXPECT_EQ(ReadText(Server() / file), ReadText(again.Path / "server" / "0.1.0" / "Windows" / file));
  // The common bundle is not named in those checksum files, so its digests are worked out and
  // compared directly.
  EXPECT_EQ(Codec::Md5::FileHexUpper((Data() / "Windows" / "common").string()),
            Codec::Md5::FileHexUpper((again.Path / "data" / "Windows" / "common").string()));
}

namespace {

// Stands in for the game's own object components, which this test does not compose: only the
// scene's structure is read here.
struct GameComponentBlank final : Engine::Component {};

// Walks an object and its children and gives each component type the registry lacks a blank
// factory, so the scene can be created without the game's code. Types already registered keep
// their real class, and a type met again is found and left alone.
void RegisterBlanksForUnknownTypes(Engine::ComponentRegistry& registry, const Engine::ObjectData& object) {
  for (const auto& component : object.Components)
    if (!registry.Find(component.Type))
      registry.RegisterFactory(component.Type, [] { return std::make_unique<GameComponentBlank>(); });
  for (const auto& child : object.Children) RegisterBlanksForUnknownTypes(registry, child);
}

}  // namespace

TEST_F(ContentBuilderTest, EveryLevelSceneLoadsThroughTheEngine) {
  // Pack 1 is read from the packaged data and pack 2 from the server side, so the scenes of both
  // chapters are covered.
  for (const fs::path& file : {Data() / "Windows" / "levelpack1", Server() / "levelpack2"}) {
    auto bundle = Open(file);
    ASSERT_TRUE(bundle);
    Bundle::SceneSource source(*bundle);
    for (const auto& path : bundle->GetAllScenePaths()) {
      // A new engine for each scene: the objects and registered types of one level cannot help or
      // disturb the next.
      EngineFixture fixture;
      NoImages decoder;
      Render::SpriteLibrary sprites(*fixture.Data, decoder, fixture.engine->Log());
      Render::RegisterComponents(fixture.engine->Registry(), sprites);
      // The level's waypoint graph is made of its own components.
      fixture.engine->Registry().Register<Game::Managers::PathService::WayPoint>("WayPoint");
      fixture.engine->Registry().Register<Game::Managers::AchievementManager::AchievementSignalSender>(
          "AchievementSignalSender");
      // The scene data is read once ahead of the load just to learn its component types; the load
      // below then finds a factory for each of them.
      if (auto data = bundle->LoadScene(path))
        for (const auto& object : data->Objects) RegisterBlanksForUnknownTypes(fixture.engine->Registry(), object);
      auto op = fixture.engine->Scenes().LoadSceneAsync(path, Engine::LoadSceneMode::Single, &source);
      // The load is asynchronous and advances with the engine's steps. Two steps have to be enough
      // for a scene to finish.
      fixture.Step(2);
      ASSERT_TRUE(op->IsDone()) << path;
      EXPECT_FALSE(op->HasError()) << path << ": " << op->Error();
      // A level is drawn and picked through the game's world camera; a camera of its own would
      // draw in its place while the taps are read through the world camera.
      EXPECT_EQ(Render::Camera::Main(fixture.World()), nullptr) << path;
      EXPECT_NE(fixture.World().FindByName("House"), nullptr) << path;
    }
  }
}

TEST_F(ContentBuilderTest, TheCommonBundleHoldsTheTaggedAtlasesAndTheClips) {
  auto common = Open(Data() / "Windows" / "common");
  ASSERT_TRUE(common);
  EXPECT_EQ(common->Name(), "common");
  // Tags are gathered in a set, so several atlases may share one and their order in the bundle
  // does not matter. The comparison below is exact both ways: a tag too many fails like one too
  // few.
  std::set<std::string> tags;
  for (const auto& atlas : common->LoadAllAtlases()) {
    tags.insert(atlas.Tag());
    for (const auto& page : atlas.Pages()) {
      auto png = common->ReadBytes(page.Path);
      ASSERT_TRUE(png) << page.Path;
      // A PNG file starts with the byte 0x89 followed by the letters P, N and G. Bytes 1 to 3 are
      // compared, which shows that the page was stored as an image file rather than as decoded
      // pixels.
      EXPECT_EQ(std::string(png->begin() + 1, png->begin() + 4), "PNG");
    }
  }
  EXPECT_EQ(tags,
            (std::set<std::string>{"Chapters", "Environment", "EnvironmentSkeleton", "GameUI", "GamepadAtlas", "Menu",
                                   "Objects", "PuzzleAtlas-1", "PuzzleAtlas-2", "PuzzleAtlas-3", "PuzzleAtlas-4",
                                   "PuzzleAtlas-5", "ResourcesUI", "WindowsUI"}));
  auto icons = common->LoadAtlas("Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas");
  ASSERT_TRUE(icons);
  for (const char* name : {"Food", "Wood", "Gold", "FoodTap", "Food0", "Food4", "SpellPoint"})
    EXPECT_NE(icons->FindSprite(name), nullptr) << name;
  EXPECT_TRUE(common->LoadAtlas("Assets/Atlases/GamepadAtlas/GamepadAtlas.spriteatlas"));
  // The clip is checked only where the source tree has it, so a checkout without that audio file
  // still passes. The path on disk is all lower case, while the bundle must answer to the path
  // with capitals.
  if (fs::exists(fs::path(GAME_SOURCE_DIR) / "content/audio/assets/audio/content/goal/updated.wav")) {
    EXPECT_EQ(common->TypeOf("Assets/Audio/Content/Goal/Updated.wav"), Bundle::EntryType::AudioClip);
  }
}

TEST_F(ContentBuilderTest, TheCommonBundleHoldsTheSkeletonsAndBalanceAssetsAndTheDataTheStateMachines) {
  auto common = Open(Data() / "Windows" / "common");
  ASSERT_TRUE(common);
  auto skeleton = common->LoadRecord("Assets/Skeletons/Placeholder.json");
  ASSERT_TRUE(skeleton);
  std::set<std::string> animations;
  for (const auto& animation : (*skeleton)["animations"]) animations.insert(animation["name"].get<std::string>());
  // Sets are compared, so the order of the animations is free but their names are not: exactly
  // these three must be there.
  EXPECT_EQ(animations, (std::set<std::string>{"idle", "hit", "interact"}));
  auto frames = common->LoadAtlas("Assets/Atlases/Environment/EnvironmentSkeleton.spriteatlas");
  ASSERT_TRUE(frames);
  // Sprites are found by the image's name without folder or extension, the form in which a
  // skeleton's frames name them.
  for (const char* name : {"Idle0", "Hit1", "Interact0"}) EXPECT_NE(frames->FindSprite(name), nullptr) << name;
  // Balance assets keep their file's name, family first.
  for (const char* name : {"obstacles.bush", "buildings.farm"})
    EXPECT_EQ(common->TypeOf(std::string("Assets/Balance/") + name + ".json"), Bundle::EntryType::Record) << name;
  // State machines do not go into the common bundle: they are plain files in the `fsm` folder of
  // the data.
  EXPECT_TRUE(fs::is_regular_file(Data() / "fsm" / "Interactable.json"));
}

namespace {

// A level's settings record with its times and nothing else.
std::string BareLevelSettings(int level, int full, int gold) {
  return nlohmann::json{{"type", "LevelSettings"}, {"Level", level}, {"FullTime", full}, {"GoldTime", gold},
                        {"SilverTime", 0}, {"FailCount", 0}, {"PredictedFailCount", 0},
                        {"GoalDefinitions", nlohmann::json::array()}, {"ResourcesOnStart", nlohmann::json::array()},
                        {"VisibleResourceTypes", nlohmann::json::array()}, {"SpellsOnLevel", nlohmann::json::array()}}
      .dump();
}

}  // namespace

// Authoring faults stop the build with the file and the reason.
TEST(ContentBuilderFaults, BrokenLevelContentIsRefused) {
  // The smallest scene the builder accepts: a format number and an empty list of objects. A case
  // that uses it can only fail for what surrounds the scene.
  const std::string scene = R"({"format": 1, "objects": []})";
  auto settings = BareLevelSettings;
  struct Case {
    const char* Label;
    // Path below `levels/` and text of each file of the case.
    std::vector<std::pair<std::string, std::string>> Files;
    // A part of the message, not the whole of it; it is searched for anywhere in the builder's
    // output.
    const char* Reason;
  };
  // Each case is broken in a single way, so the reason found is the one meant. With gold and full
  // time both 100, for instance, the rule that gold must be strictly below full is the only one
  // not met.
  const std::vector<Case> cases = {
      {"a level in the wrong pack",
       {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 50)},
        {"pack1/level_30.json", scene}, {"pack1/level_30.settings.json", settings(30, 100, 50)}},
       "does not belong to pack 1"},
      {"a level without settings", {{"pack1/level_0.json", scene}}, "has no settings"},
      {"settings naming another level", {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(1, 100, 50)}},
       "field \"Level\": 1 is not this record's level 0"},
      {"a gold time not below the full time",
       {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 100)}},
       "field \"GoldTime\": 100 is not below the full time 100"},
      {"a stray file", {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 50)}, {"pack1/notes.txt", "x"}},
       "only level_"},
      {"a scene that is no scene", {{"pack1/level_0.json", "[1, 2]"}, {"pack1/level_0.settings.json", settings(0, 100, 50)}},
       "not a JSON object"},
      {"no pack 1", {{"pack2/level_30.json", scene}, {"pack2/level_30.settings.json", settings(30, 100, 50)}}, "no pack1"},
      {"a resource type the game does not know",
       {{"pack1/level_0.json", scene},
        {"pack1/level_0.settings.json",
         [&] {
           // Starts from a valid record and adds one unknown name. \"Food\" at index 0 is accepted
           // and \"Stone\" stands at index 1, hence the [1] in the expected message.
           auto record = nlohmann::json::parse(settings(0, 100, 50));
           record["VisibleResourceTypes"] = {"Food", "Stone"};
           return record.dump();
         }()}},
       "field \"VisibleResourceTypes[1]\": unknown value \"Stone\""},
  };
  for (const auto& c : cases) {
    // A new folder per case, removed at the end of the loop's body, so files of one case cannot
    // leak into the next.
    Folder content;
    // The boot scene gives the version of the build. It is valid in all cases here, so the fault
    // has to come from the level files.
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    for (const auto& [name, text] : c.Files) content.Write("levels/" + name, text);
    auto run = RunBuilder(content.Path, content.Path / "out" / "data");
    EXPECT_NE(run.ExitCode, 0) << c.Label;
    EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << c.Label << ": " << run.Output;
  }
}

// Levels added from a second folder (--extra-levels) go into their packs beside the content's own (a
// pack of their own packaged with pack 1) and meet the same checks; a level that both folders author is refused, naming both files.
TEST(ContentBuilderFaults, ExtraLevelsJoinTheirPacksAndAreCheckedLikeTheContentsOwn) {
  const std::string scene = R"({"format": 1, "objects": []})";
  auto settings = BareLevelSettings;
  struct Case {
    const char* Label;
    std::vector<std::pair<std::string, std::string>> Extra;  // none: the folder is missing
    const char* Reason;                                       // empty: the build succeeds
  };
  // The content itself always authors levels 0 and 1 of pack 1. Level 2 is therefore free for the
  // extra folder, level 0 is a clash, and pack 2 exists only when the extra folder brings it.
  const std::vector<Case> cases = {
      {"levels of pack 1 and pack 2",
       {{"pack1/level_2.json", scene}, {"pack1/level_2.settings.json", settings(2, 100, 50)},
        {"pack2/level_30.json", scene}, {"pack2/level_30.settings.json", settings(30, 100, 50)}},
       ""},
      {"a level the content authors too",
       {{"pack1/level_0.json", scene}, {"pack1/level_0.settings.json", settings(0, 100, 50)}},
       "level 0 is already authored in"},
      {"a gold time not below the full time",
       {{"pack1/level_2.json", scene}, {"pack1/level_2.settings.json", settings(2, 100, 100)}},
       "field \"GoldTime\": 100 is not below the full time 100"},
      {"a level in the wrong pack",
       {{"pack1/level_30.json", scene}, {"pack1/level_30.settings.json", settings(30, 100, 50)}},
       "does not belong to pack 1"},
      {"a level without settings", {{"pack1/level_2.json", scene}}, "has no settings"},
      {"no such folder", {}, "no level folder at"},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    content.Write("levels/pack1/level_0.json", scene);
    content.Write("levels/pack1/level_0.settings.json", settings(0, 100, 50));
    content.Write("levels/pack1/level_1.json", scene);
    content.Write("levels/pack1/level_1.settings.json", settings(1, 100, 50));
    // The folder `extra` comes into being with its first file. The case with no files leaves it
    // missing, which is exactly the fault it tests.
    for (const auto& [name, text] : c.Extra) content.Write("extra/" + name, text);
    auto run = RunBuilder(content.Path, content.Path / "out" / "data", content.Path / "extra");
    // A reason that starts with the closing zero is the empty string, and marks the case that must
    // build.
    if (*c.Reason) {
      EXPECT_NE(run.ExitCode, 0) << c.Label;
      EXPECT_NE(run.Output.find(c.Reason), std::string::npos) << c.Label << ": " << run.Output;
      continue;
    }
    ASSERT_EQ(run.ExitCode, 0) << c.Label << ": " << run.Output;
    // Without build settings the platform folder is the default target's.
    std::string error;
    // The builder was given `out/data`, so its server side is `out/server`. The version folder
    // below it, 2.0.0, comes from the boot scene written above.
    const fs::path out = content.Path / "out";
    auto pack1 = AssetBundle::OpenFile((out / "data" / "Android" / "levelpack1").string(), &error);
    ASSERT_TRUE(pack1) << error;
    // Levels 0 and 1 come from the content and level 2 from the extra folder; the pack lists them
    // together in level order, with no sign of which folder they came from.
    EXPECT_EQ(pack1->GetAllScenePaths(), (std::vector<std::string>{"Assets/Levels/0/level_0.json",
                                                                    "Assets/Levels/1/level_1.json",
                                                                    "Assets/Levels/2/level_2.json"}));
    // A pack that only the extra folder holds is packaged beside pack 1, its checksums on the server.
    auto pack2 = AssetBundle::OpenFile((out / "data" / "Android" / "levelpack2").string(), &error);
    ASSERT_TRUE(pack2) << error;
    EXPECT_EQ(pack2->GetAllScenePaths(), std::vector<std::string>{"Assets/Levels/30/level_30.json"});
    EXPECT_FALSE(fs::exists(out / "server" / "2.0.0" / "Android" / "levelpack2"));
    EXPECT_TRUE(fs::exists(out / "server" / "2.0.0" / "Android" / "levelpack2_checksum"));
  }
}

namespace {

// A boot scene whose GameManagerInstaller authors these bonus and level numbers.
std::string BootScene(int maxLevel, int first, int last) {
  // The boot scene names the Dalvo build, yet the numbers are checked for other build types as
  // well: one case below expects a refusal for the All build. The chapter numbers are fixed, so
  // only the three parameters can break a rule.
  nlohmann::json scene = nlohmann::json::parse(R"({"format": 1, "objects": [], "context": {"installers": [
      {"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0", "BuildType": "Dalvo"}}]}})");
  scene["context"]["installers"].push_back(
      {{"type", "GameManagerInstaller"},
       {"settings",
        {{"GameSettings", {{"MaxLevel", maxLevel}, {"ChapterCount", 5}, {"ChapterLength", 15},
                           {"FirstBonusLevel", first}, {"LastBonusLevel", last}, {"YurnBonusLevel", 73}}}}}});
  return scene.dump();
}

// A valid settings record for level 0 with one goal, passed to `change` before it is turned into
// text. A case then shows just the field it breaks, and the rest is known to be accepted.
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
  // Leaves the record as it is, for cases whose fault lies in the boot scene.
  auto same = [](nlohmann::json&) {};
  struct Case {
    const char* Label;
    std::string Boot;
    std::string Settings;
    const char* Reason;  // empty: the build succeeds
  };
  // The highest level is the authored one in the All build and 64 in the Dalvo build. So 60 to 63
  // of 78 passes, a last bonus level of 64 fails in Dalvo, and 50 of 40 fails in All. The case
  // with a text for MaxLevel cuts out 13 characters, the length of \"MaxLevel\":78 with its
  // quotes; dump writes no blanks, so that text is found.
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
       LevelRecord([](nlohmann::json& r) {
         // The first goal is valid and the second is not, so the message must say [1]. The key in
         // capitals, the blanks and the quotes around the value must all be read through, since
         // the message names \"resource\" and \"Stone\".
         r["GoalDefinitions"] = {"type=count\nresource=Food\ncount=2", "type=count\nRESOURCE = \"Stone\""};
       }),
       "level_0.settings.json: LevelSettings of level 0 field \"GoalDefinitions[1]\": \"resource\" \"Stone\" is no "
       "resource type"},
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
    ExpectBuild(content.Path, c.Label, c.Reason);
  }
}

// Skeletons, balance assets and state machines the game could not use stop the build, naming the
// file, the animation, state or asset, and the field.
TEST(ContentBuilderFaults, BrokenSkeletonsBalanceAssetsAndStateMachinesAreRefusedByFileAndField) {
  // Both animations use the frame Idle0 because it is the one image the loop below copies into the
  // atlas. Any other frame name is thus missing from it.
  const std::string skeleton = R"({"atlas": "EnvironmentSkeleton", "animations": [
      {"name": "idle", "duration": 1, "loop": true, "frames": ["Idle0"]},
      {"name": "hit", "duration": 0.5, "frames": ["Idle0"]}]})";
  // Two states that lead to each other: each transition has a target that exists, so changing one
  // name is enough to leave a transition or the start hanging.
  const std::string graph = R"({"start": "Idle", "states": [
      {"name": "Idle", "transitions": [{"event": "ON_INTERACTION_STARTED", "to": "Working"}]},
      {"name": "Working", "transitions": [{"event": "ON_INTERACTION_FINISHED", "to": "Idle"}]}]})";
  const std::string balance = R"({"Cost": [], "Give": [{"ResourceCount": 2, "ResourceType": "Food"}],
      "InteractionTime": 2, "WorkerCount": 1, "WorkerType": "Worker", "HandleType": "Tap"})";
  // Swaps the first place where `from` occurs. If `from` does not occur, find gives npos and
  // string::replace throws, so a case whose pattern no longer fits the text cannot pass as
  // unbroken. Patterns carry their quotes or brackets to hit one place: \"Worker\" with both
  // quotes matches the value but not the key \"WorkerType\".
  auto replace = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* Label;
    // Path below the content folder. It names one of the valid files to replace it, or a new file
    // to stand beside them.
    std::string File;
    std::string Text;
    const char* Reason;  // empty: the build succeeds
  };
  // In the case of the missing frame the pattern ends in }] because just the last animation is
  // followed by the end of the list; the frame of \"idle\" stays valid and the message must name
  // \"hit\".
  const std::vector<Case> cases = {
      {"a skeleton, a graph and a balance asset as they should be", "skeletons/Dino.json", skeleton, ""},
      {"a skeleton duration of 0", "skeletons/Dino.json", replace(skeleton, "\"duration\": 0.5", "\"duration\": 0"),
       "skeletons/Dino.json: animation \"hit\" field \"duration\": must be above 0"},
      {"two animations of one name", "skeletons/Dino.json", replace(skeleton, "\"hit\"", "\"idle\""),
       "skeletons/Dino.json: animation \"idle\" field \"name\": a second animation of that name"},
      {"a frame the atlas lacks", "skeletons/Dino.json", replace(skeleton, "[\"Idle0\"]}]", "[\"Hit0\"]}]"),
       "skeletons/Dino.json: animation \"hit\" field \"frames\": the atlas EnvironmentSkeleton has no sprite "
       "\"Hit0\""},
      {"an atlas the game does not bind", "skeletons/Dino.json",
       replace(skeleton, "\"EnvironmentSkeleton\"", "\"Dino\""),
       "skeletons/Dino.json: field \"atlas\": the game binds no atlas of the tag Dino"},
      {"a transition to an unknown state", "fsm/Work.json", replace(graph, "\"to\": \"Idle\"", "\"to\": \"Done\""),
       "fsm/Work.json: state \"Working\" field \"transitions\": \"ON_INTERACTION_FINISHED\" leads to the unknown "
       "state \"Done\""},
      {"a start state outside the states", "fsm/Work.json",
       replace(graph, "\"start\": \"Idle\"", "\"start\": \"Done\""),
       "fsm/Work.json: field \"start\": \"Done\" is not one of the states"},
      {"a negative give", "balance/obstacles.bush.json",
       replace(balance, "\"ResourceCount\": 2", "\"ResourceCount\": -2"),
       "obstacles.bush.json field \"Give[0]\" field \"ResourceCount\": is a negative count"},
      {"an unknown worker type", "balance/obstacles.bush.json", replace(balance, "\"Worker\"", "\"Wizard\""),
       "obstacles.bush.json field \"WorkerType\": unknown value \"Wizard\""},
      {"a balance asset without its family", "balance/bush.json", balance,
       "bush.json: a balance asset is named <family>.<name>"},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json",
                  R"({"format": 1, "context": {"installers": [{"type": "VersionManagerInstaller", "settings": {"Version": "2.0.0"}}]}, "objects": []})");
    content.Write("levels/pack1/level_0.json", R"({"format": 1, "objects": []})");
    content.Write("levels/pack1/level_0.settings.json", LevelRecord([](nlohmann::json&) {}));
    // copy_file does not create folders, unlike Folder::Write, so the atlas folder has to exist
    // before the image is copied.
    fs::create_directories(content.Path / "atlases" / "EnvironmentSkeleton");
    fs::copy_file(fs::path(GAME_SOURCE_DIR) / "content/atlases/EnvironmentSkeleton/Idle0.png",
                  content.Path / "atlases/EnvironmentSkeleton/Idle0.png");
    content.Write("skeletons/Dino.json", skeleton);
    content.Write("fsm/Work.json", graph);
    content.Write("balance/obstacles.bush.json", balance);
    // Must come last: writing a file again replaces its text, so the broken version takes the
    // place of the valid one of the same name. Written earlier, it would be overwritten and the
    // case would build.
    content.Write(c.File, c.Text);
    ExpectBuild(content.Path, c.Label, c.Reason);
  }
}

namespace {

// A level scene whose graph root "WayPoints" holds waypoints A (id 11), B (id 12) and C (id 13),
// each linked to the next both ways; `change` breaks it.
std::string WayPointScene(const std::function<void(nlohmann::json&)>& change) {
  // Makes an object with one WayPoint component. The object's id is the component's plus 100, so
  // that both ids stay distinct: A is component 11 on object 111, B is 12 on 112.
  auto wayPoint = [](const char* name, int id, std::vector<int> links) {
    nlohmann::json refs = nlohmann::json::array();
    for (int link : links) refs.push_back({{"ref", link}});
    return nlohmann::json{{"name", name},
                          {"id", id + 100},
                          {"components", {{{"type", "WayPoint"}, {"id", id}, {"fields", {{"ConnectedWayPoints", refs}}}}}}};
  };
  // The order of the objects matters, as the cases reach them by index: 0 is the House, 1 the
  // graph root. D under \"Elsewhere\" links to A without a link back, which would be refused
  // inside the graph; it is there to show that waypoints outside the root are left out.
  nlohmann::json scene = {
      {"format", 1},
      {"context", {{"installers", {"PathServiceInstaller", "DeadlockManagerInstaller"}}}},
      {"objects",
       {{{"name", "House"}, {"id", 21}},
        {{"name", "WayPoints"},
         {"children", {wayPoint("A", 11, {12}), wayPoint("B", 12, {11, 13}), wayPoint("C", 13, {12})}}},
        {{"name", "Elsewhere"}, {"children", {wayPoint("D", 14, {11})}}}}}};
  change(scene);
  return scene.dump();
}

// The fields of a waypoint below the graph root: child 0 is A, 1 is B and 2 is C. It returns a
// reference into the scene, so a case changes the scene itself by assigning to it.
nlohmann::json& WayPointFields(nlohmann::json& scene, int child) {
  return scene["objects"][1]["children"][child]["components"][0]["fields"];
}

}  // namespace

// A waypoint link must name a WayPoint of the same graph, an active one, and be authored on both
// ends; the build stops on the first that is not, with the file, the waypoint's object and the field.
TEST(ContentBuilderFaults, BrokenWayPointLinksAreRefusedByFileObjectAndField) {
  auto same = [](nlohmann::json&) {};
  struct Case {
    const char* Label;
    std::string Scene;
    const char* Reason;  // empty: the build succeeds
  };
  const std::vector<Case> cases = {
      {"links on both ends, with an attached object", WayPointScene([](nlohmann::json& s) {
         // Id 21 is the House, which carries no waypoint. That is allowed here, as this field
         // lists attached objects and not links of the graph.
         WayPointFields(s, 0)["ConnectedSceneObjects"] = {{{"ref", 21}}};
       }),
       ""},
      {"a link that names the other waypoint's object", WayPointScene([](nlohmann::json& s) {
         // 112 is the object that carries waypoint B, whose component is 12. A link may name
         // either, and B's own link back to A still completes the pair.
         WayPointFields(s, 0)["ConnectedWayPoints"] = {{{"ref", 112}}};
       }),
       ""},
      {"the graph beside it does not count", WayPointScene(same), ""},
      {"a link to an object without a waypoint", WayPointScene([](nlohmann::json& s) {
         // B links to A at index 0 and to C at index 1. The second is turned to the House, so the
         // message must name B and [1].
         WayPointFields(s, 1)["ConnectedWayPoints"][1] = {{"ref", 21}};
       }),
       "level_0.json: WayPoints/B field \"ConnectedWayPoints\"[1]: is not a reference to a WayPoint of the graph under "
       "\"WayPoints\""},
      {"a link to a waypoint of another root", WayPointScene([](nlohmann::json& s) {
         // A's list becomes 12 and 14. Waypoint 14 is D, a real waypoint but under another root,
         // so being a WayPoint is not enough.
         WayPointFields(s, 0)["ConnectedWayPoints"].push_back({{"ref", 14}});
       }),
       "level_0.json: WayPoints/A field \"ConnectedWayPoints\"[1]: is not a reference to a WayPoint of the graph"},
      {"a link to an inactive waypoint", WayPointScene([](nlohmann::json& s) { s["objects"][1]["children"][2]["active"] = false; }),
       "level_0.json: WayPoints/B field \"ConnectedWayPoints\"[1]: points to the inactive waypoint WayPoints/C"},
      {"a link authored on one end only", WayPointScene([](nlohmann::json& s) {
         // C loses its links while B still points to C. The fault is reported at B, the end that
         // has the link, and the message names C as the one that does not link back.
         WayPointFields(s, 2)["ConnectedWayPoints"] = nlohmann::json::array();
       }),
       "level_0.json: WayPoints/B field \"ConnectedWayPoints\"[1]: the link is not authored on both ends (WayPoints/C does "
       "not link back)"},
      {"links that are no list", WayPointScene([](nlohmann::json& s) { WayPointFields(s, 0)["ConnectedWayPoints"] = 12; }),
       "level_0.json: WayPoints/A field \"ConnectedWayPoints\": expected an array of references"},
      {"no graph root", WayPointScene([](nlohmann::json& s) { s["objects"][1]["name"] = "Roads"; }),
       "level_0.json: PathServiceInstaller: the scene has no root object \"WayPoints\""},
      // The game refuses the same graphs in the same words (after its own "PathServiceInstaller: ").
      {"a waypoint 1e9 from the level's origin",
       WayPointScene([](nlohmann::json& s) { s["objects"][1]["children"][2]["position"] = {1e9, 0, 0}; }),
       "level_0.json: WayPoints/C field \"position\": the waypoint stands at (1000000000, 0, 0), farther than 100000 from "
       "the level's origin; the costs of its links cannot be held"},
      {"a waypoint inside the bounds under a root that carries it past them", WayPointScene([](nlohmann::json& s) {
         // Shows that the position in the world counts, not the authored one. B stands 6 above a
         // root at height 99990 with scale 2, so at 99990 + 2 * 6 = 100002, past the bound of
         // 100000. Without the scale it would be 99996 and inside.
         s["objects"][1]["position"] = {0, 99990, 0};
         s["objects"][1]["scale"] = {1, 2, 1};
         s["objects"][1]["children"][1]["position"] = {0, 6, 0};
       }),
       "level_0.json: WayPoints/B field \"position\": the waypoint stands at (0, 100002, 0)"},
      {"a root turned a quarter round keeps its waypoints inside", WayPointScene([](nlohmann::json& s) {
         // The quarter turn lays B's offset of 6 along the x axis, so B keeps the root's height of
         // 99990 and stays within the bound.
         s["objects"][1]["position"] = {0, 99990, 0};
         s["objects"][1]["rotation"] = 90;
         s["objects"][1]["children"][1]["position"] = {0, 6, 0};
       }),
       ""},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json", BootScene(78, 60, 63));
    content.Write("levels/pack1/level_0.json", c.Scene);
    // The settings are valid in all cases here, so a refusal can come only from the scene.
    content.Write("levels/pack1/level_0.settings.json", LevelRecord(same));
    ExpectBuild(content.Path, c.Label, c.Reason);
  }
}

TEST(ContentBuilderFaults, ALevelSpellWithoutABalanceRecordAndAnEmptyChestSetAreRefused) {
  // Puts the given installer ahead of a fixed one. The comma is added only when there is an
  // installer to separate, since JSON does not allow an empty place in a list.
  auto sceneWith = [](const std::string& installers) {
    return R"({"format": 1, "context": {"scope": "scene", "installers": [)" + installers +
           (installers.empty() ? "" : ", ") + R"("DeadlockManagerInstaller"]}, "objects": []})";
  };
  // A balance record for Acceleration and for no other spell, so offering BonusResources on a
  // level is the fault.
  const std::string spells =
      R"({"type": "SpellManagerInstaller", "settings": {"SpellBalanceSettings": [{"SpellType": "Acceleration", "Time": 5, "FloatValue0": 1.5}]}})";
  // Level settings that offer one spell. The check joins two files: the spell comes from the
  // settings, its balance record from the level's scene.
  auto offering = [](const char* spell) {
    return LevelRecord([spell](nlohmann::json& r) { r["SpellsOnLevel"] = {{{"SpellType", spell}, {"Value", 30}}}; });
  };
  struct Case {
    const char* Label;
    std::string Scene;
    std::string Settings;
    const char* Reason;  // empty: the build succeeds
  };
  // The last case has a filled chest set at index 0 and an empty one at index 1; the message must
  // point to [1], which shows that the builder looks past the first set.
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
    ExpectBuild(content.Path, c.Label, c.Reason);
  }
}

// A timed producer's cycle is its balance asset's FloatParam0: 0 or less would yield every frame.
TEST(ContentBuilderFaults, ATimedProducerWithoutACycleIsRefusedByFileObjectAndField) {
  // The component's type is left empty in the text and filled in afterwards, so the same nested
  // scene serves for several producer types. The names on the way down give the path
  // Level/Farm/Producing that the message must show.
  auto sceneWith = [](const char* state) {
    nlohmann::json scene = nlohmann::json::parse(R"({"format": 1, "objects": [{"name": "Level", "children": [
        {"name": "Farm", "children": [{"name": "Producing", "components": [
          {"type": "", "fields": {"BalanceSettings": "buildings.testfarm"}}]}]}]}]})");
    scene["objects"][0]["children"][0]["children"][0]["components"][0]["type"] = state;
    return scene.dump();
  };
  // The cycle is put in as it stands, without quotes, so it reads as a JSON number. An empty text
  // leaves the whole field out, which differs from a cycle of 0 in the file but must be refused
  // alike.
  auto balance = [](const char* cycle) {
    return std::string(R"({"Give": [{"ResourceCount": 2, "ResourceType": "Food", "EffectType": "Food"}])") +
           (*cycle ? std::string(R"(, "FloatParam0": )") + cycle : std::string()) + "}";
  };
  struct Case {
    const char* Label;
    const char* State;
    const char* Cycle;   // empty: not authored
    const char* Reason;  // empty: the build succeeds
  };
  // The %s is a mark for the lambda below to replace, not a printf format.
  const std::string refused =
      "level_0.json: object \"Level/Farm/Producing\" (%s) field \"BalanceSettings\": the cycle of a timed producer "
      "(FloatParam0 of buildings.testfarm) must be above 0 seconds";
  // Puts the component's type in place of the two characters of the mark, which gives the full
  // message expected for that type.
  auto reason = [&](const char* state) {
    std::string text = refused;
    text.replace(text.find("%s"), 2, state);
    return text;
  };
  // Reason holds just the component type that the message names, not the message itself. The bound
  // is strict but has no minimum above it: 0 and -1 fail while 0.5 passes.
  const std::vector<Case> cases = {
      {"a producer of 10 s", "ResourceProviderState", "10", ""},
      {"a producer of 0 s", "ResourceProviderState", "0", "ResourceProviderState"},
      {"a producer without a cycle", "ResourceProviderState", "", "ResourceProviderState"},
      {"a tap spot of -1 s", "ResourceTapProviderState", "-1", "ResourceTapProviderState"},
      {"an enemy spawner of 0 s", "EnemySpawnState", "0", "EnemySpawnState"},
      {"a hand spawner of 0 s", "HandSpawnState", "0", "HandSpawnState"},
      {"a hand spawner of 0.5 s", "HandSpawnState", "0.5", ""},
  };
  for (const auto& c : cases) {
    Folder content;
    content.Write("scenes/empty.json", BootScene(78, 60, 63));
    // The file's name without its extension is the name that the scene's BalanceSettings field
    // refers to, so the two must stay the same.
    content.Write("balance/buildings.testfarm.json", balance(c.Cycle));
    content.Write("levels/pack1/level_0.json", sceneWith(c.State));
    content.Write("levels/pack1/level_0.settings.json", LevelRecord([](nlohmann::json&) {}));
    // An empty Reason must stay empty, as that is how ExpectBuild knows a case that should build;
    // otherwise the type is expanded to the full message.
    ExpectBuild(content.Path, c.Label, *c.Reason ? reason(c.Reason) : std::string());
  }
}
