/*
 * Checks bundles from writing to reading: a sample built by the test support is turned into bytes,
 * opened from memory, a file or packaged data, and queried by path. Typed loads give back records,
 * scenes and atlases, and failures come as an empty result with an optional error text. The async
 * tests open through a queue and call Poll to complete the requests. The writer tests check which
 * paths are refused when an entry is added.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleRequest.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/PackagedData.h"
#include "tests/platform/bundle/BundleTestSupport.h"

using Bundle::AssetBundle;
using Bundle::EntryType;
using namespace BundleTest;

namespace {

std::unique_ptr<AssetBundle> OpenSample() {
  std::string error;
  auto bundle = AssetBundle::OpenBytes(SampleWriter().ToBytes(), &error);
  // An ASSERT can't be used in a function that returns a value, so a failure is recorded here and
  // the caller has to check the pointer before using it.
  EXPECT_TRUE(bundle) << error;
  return bundle;
}

}  // namespace

TEST(AssetBundle, KeepsNameVersionScenesAndEveryEntry) {
  auto bundle = OpenSample();
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Name(), "levelpack1");
  EXPECT_EQ(bundle->Version(), "0.1.0");
  EXPECT_EQ(bundle->GetAllScenePaths(),
            (std::vector<std::string>{"Assets/Levels/0/level_0.json", "Assets/Levels/1/level_1.json"}));
  EXPECT_EQ(bundle->GetAllAssetPaths().size(), 6u);
  EXPECT_EQ(bundle->TypeOf("Assets/Audio/Content/Goal/Updated.wav"), EntryType::AudioClip);
  EXPECT_EQ(bundle->TypeOf("Assets/Atlases/ResourcesUI/ResourcesUI.page0.png"), EntryType::Texture);
  EXPECT_EQ(bundle->ReadBytes("Assets/Audio/Content/Goal/Updated.wav"), Bytes("RIFF fake wave"));
}

TEST(AssetBundle, PathsCompareInLowerCase) {
  auto bundle = OpenSample();
  ASSERT_TRUE(bundle);
  // The same entries are found in lower and upper case, although they are listed in mixed case.
  EXPECT_TRUE(bundle->Contains("assets/audio/content/goal/updated.wav"));
  EXPECT_TRUE(bundle->Contains("ASSETS/LEVELS/0/LEVEL_0.JSON"));
  auto record = bundle->LoadRecord("assets/levels/0/resources/levelsettings/level0settings.asset");
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["FullTime"], 300);
  EXPECT_FALSE(bundle->Contains("Assets/Levels/2/level_2.json"));
}

TEST(AssetBundle, TypedLoadsRefuseEntriesOfAnotherType) {
  auto bundle = OpenSample();
  ASSERT_TRUE(bundle);
  std::string error;
  // The path exists but holds a scene, so the error speaks of the wanted type. The last load below
  // asks for a path that doesn't exist, and there the error names the path.
  EXPECT_FALSE(bundle->LoadRecord("Assets/Levels/0/level_0.json", &error));
  EXPECT_NE(error.find("record"), std::string::npos) << error;
  EXPECT_FALSE(bundle->LoadScene("Assets/Levels/0/Resources/LevelSettings/Level0Settings.asset"));
  EXPECT_FALSE(bundle->LoadAtlas("Assets/Audio/Content/Goal/Updated.wav"));
  // Cleared so that the next check reads the message of the next call.
  error.clear();
  EXPECT_FALSE(bundle->ReadBytes("Assets/none.txt", &error));
  EXPECT_NE(error.find("Assets/none.txt"), std::string::npos) << error;
}

TEST(AssetBundle, ScenesParseAndTakeTheirFileNameWhenUnnamed) {
  auto bundle = OpenSample();
  ASSERT_TRUE(bundle);
  auto level0 = bundle->LoadScene("Assets/Levels/0/level_0.json");
  ASSERT_TRUE(level0);
  // The name is the file name without folder and extension.
  EXPECT_EQ(level0->Name, "level_0");
  ASSERT_EQ(level0->Objects.size(), 2u);
  EXPECT_EQ(level0->Objects[1].Name, "House");
  EXPECT_FLOAT_EQ(level0->Objects[1].Position.y, 2);
  EXPECT_EQ(bundle->LoadScene("Assets/Levels/1/level_1.json")->Name, "level_1");
}

TEST(AssetBundle, AtlasesKeepTagPagesAndSprites) {
  auto bundle = OpenSample();
  ASSERT_TRUE(bundle);
  auto atlases = bundle->LoadAllAtlases();
  ASSERT_EQ(atlases.size(), 1u);
  const auto& atlas = atlases[0];
  EXPECT_EQ(atlas.Tag(), "ResourcesUI");
  EXPECT_EQ(atlas.Path(), "Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas");
  ASSERT_EQ(atlas.Pages().size(), 1u);
  EXPECT_EQ(atlas.Pages()[0].Width, 64);
  // A page lists the path of its image, and the image is an entry of its own in the same bundle.
  EXPECT_EQ(bundle->ReadBytes(atlas.Pages()[0].Path), Bytes("\x89PNG fake page"));
  const auto* wood = atlas.FindSprite("Wood");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->Rect, (Engine::Rect{32, 0, 32, 16}));
  EXPECT_FLOAT_EQ(wood->Pivot.x, 0);
  EXPECT_EQ(wood->Border, (Bundle::SpriteBorder{1, 2, 3, 4}));
  EXPECT_EQ(atlas.FindSprite("wood"), nullptr);  // sprite names are exact
}

TEST(AssetBundle, TheSameContentGivesTheSameBytes) {
  // Two writers are built separately, so anything that varies from one build to the next, such as
  // a time stamp, would show up as differing bytes.
  EXPECT_EQ(SampleWriter().ToBytes(), SampleWriter().ToBytes());
}

TEST(AssetBundle, OpensFromAFileAndFromThePackagedData) {
  TempDir dir;
  std::string path = dir.File("levelpack1");
  std::string error;
  ASSERT_TRUE(SampleWriter().WriteFile(path, &error)) << error;
  // A successful write leaves no temporary file beside the bundle.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  auto fromFile = AssetBundle::OpenFile(path, &error);
  ASSERT_TRUE(fromFile) << error;
  EXPECT_EQ(fromFile->GetAllScenePaths().size(), 2u);

  Engine::MemoryPackagedData packaged;
  packaged.Add("Windows/levelpack1", ReadFile(path));
  auto fromPackaged = AssetBundle::OpenPackaged(packaged, "Windows/levelpack1", &error);
  ASSERT_TRUE(fromPackaged) << error;
  // The name comes from the bundle's own contents, not from the packaged path, which has a folder
  // in front.
  EXPECT_EQ(fromPackaged->Name(), "levelpack1");
  EXPECT_FALSE(AssetBundle::OpenPackaged(packaged, "Windows/levelpack2", &error));
  EXPECT_NE(error.find("Windows/levelpack2"), std::string::npos);
}

TEST(AssetBundle, UnloadEndsEveryRead) {
  auto bundle = OpenSample();
  ASSERT_TRUE(bundle);
  // Loaded before the unload on purpose, to show below that a result already handed out doesn't
  // depend on the bundle.
  auto atlas = bundle->LoadAtlas("Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas");
  bundle->Unload();
  EXPECT_FALSE(bundle->IsLoaded());
  // After Unload the queries answer empty or false, so a caller that still holds the object can go
  // on asking.
  EXPECT_TRUE(bundle->GetAllScenePaths().empty());
  EXPECT_FALSE(bundle->Contains("Assets/Levels/0/level_0.json"));
  EXPECT_FALSE(bundle->ReadBytes("Assets/Audio/Content/Goal/Updated.wav"));
  EXPECT_TRUE(bundle->LoadAllAtlases().empty());
  ASSERT_TRUE(atlas);  // what was read stays with its reader
  EXPECT_NE(atlas->FindSprite("Food"), nullptr);
}

TEST(AssetBundleAsync, CompletesInTheAsyncStepNotInTheCall) {
  TempDir dir;
  std::string path = dir.File("common");
  ASSERT_TRUE(SampleWriter().WriteFile(path));
  Engine::AsyncQueue queue;
  auto request = AssetBundle::OpenFileAsync(path, queue);
  bool called = false;
  request->OnCompleted([&](Engine::AsyncOperation& op) {
    called = true;
    EXPECT_FALSE(op.HasError());
  });
  // The request is still pending although the file already exists; the work completes in Poll,
  // which also runs the callback registered above.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(request->Bundle(), nullptr);
  queue.Poll();
  EXPECT_TRUE(called);
  ASSERT_TRUE(request->IsDone());
  ASSERT_NE(request->Bundle(), nullptr);
  // Ownership passes to the caller, so the request's own Bundle() is null afterwards.
  auto bundle = request->TakeBundle();
  EXPECT_EQ(bundle->Name(), "levelpack1");
  EXPECT_EQ(request->Bundle(), nullptr);
}

TEST(AssetBundleAsync, AFileThatIsNoBundleEndsWithAnError) {
  TempDir dir;
  std::string path = dir.File("levelpack2");
  WriteFile(path, Bytes("<html>404 Not Found</html>"));
  Engine::AsyncQueue queue;
  auto fromFile = AssetBundle::OpenFileAsync(path, queue);
  // Three kinds of failure share one queue: a file with other contents, bytes that are no bundle,
  // and a file that isn't there. One Poll finishes them, each with an error rather than an
  // exception.
  auto fromBytes = AssetBundle::OpenBytesAsync(Bytes("PK\x03\x04 broken"), queue);
  auto missing = AssetBundle::OpenFileAsync(dir.File("nothing"), queue);
  queue.Poll();
  for (auto* request : {fromFile.get(), fromBytes.get(), missing.get()}) {
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->HasError());
    EXPECT_EQ(request->Bundle(), nullptr);
  }
  EXPECT_NE(fromFile->Error().find(path), std::string::npos) << fromFile->Error();
}

TEST(BundleWriter, RefusesPathsThatLeaveTheBundleAndRepeatedPaths) {
  Bundle::BundleWriter writer("x", "1");
  // Refused are paths that climb or start outside the bundle, empty or dot segments, backslashes,
  // drive letters and a trailing slash. The manifest's name is reserved in either case, so an
  // entry can't take its place.
  for (const char* path : {"../up.txt", "/abs.txt", "a/../b.txt", "a//b.txt", "a\\b.txt", "C:/x.txt", "manifest.json",
                           "MANIFEST.JSON", "dir/", "", "./a.txt"})
    EXPECT_THROW(writer.Add(path, EntryType::Binary, {}), std::invalid_argument) << path;
  writer.Add("Assets/a.txt", EntryType::Binary, {});
  // Lookups ignore case, so two paths that differ only in case would name the same entry.
  EXPECT_THROW(writer.Add("assets/A.TXT", EntryType::Binary, {}), std::invalid_argument);
  // The scene text is parsed when it is added, so broken JSON is reported here and not when the
  // bundle is read.
  EXPECT_THROW(writer.AddScene("Assets/s.json", "{not json"), Engine::SceneDataError);
  // The refused calls left nothing behind; just "Assets/a.txt" counts.
  EXPECT_EQ(writer.EntryCount(), 1u);
}
