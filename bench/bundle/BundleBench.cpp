// Opening bundles and reading from them: a level pack of 30 scenes, and a common bundle of 28
// atlases (one page, 200 sprites each) and 30 clips, then icon look-ups in an opened atlas.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/BundleWriter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"
#include "services/PackManager/IBundleProvider.h"
#include "services/PackManager/UIIconLocatorBundle.h"

namespace {

// A fixed seed gives the same bytes on each run, so results can be compared. Random bytes hardly
// compress, so a payload keeps about its full size whatever the writer does with it.
std::vector<uint8_t> Noise(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(size);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

// Sixty objects stand seven to a row: object 59 lands at x 3, y 8. The raw strings break off
// around each number, so a literal that begins with a quote closes the JSON string opened before
// the number. The atlas is merely named; the pack holds scenes alone.
std::string LevelScene(int level) {
  std::string objects;
  for (int i = 0; i < 60; ++i) {
    if (i) objects += ",";
    objects += R"({"name": "Object_)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 7) + ", " +
               std::to_string(i / 7) + R"(, 0], "components": [{"type": "SpriteRenderer", "fields": {"sprite": {"atlas": "Objects", "name": "House"}}}]})";
  }
  return R"({"format": 1, "name": "level_)" + std::to_string(level) + R"(", "objects": [)" + objects + "]}";
}

// The two bundles, written into a temp folder before a benchmark's loop and removed after it.
struct Files {
  std::filesystem::path Folder;
  std::string LevelPack;
  std::string Common;
  Files() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and it
    // creates a folder with a unique name: runs going on side by side never share one.
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-bundle-XXXXXX").string();
    Folder = mkdtemp(pattern.data());
    LevelPack = (Folder / "levelpack1").string();
    Common = (Folder / "common").string();

    Bundle::BundleWriter pack("levelpack1", "1.0.0");
    for (int level = 0; level < 30; ++level)
      pack.AddScene("Assets/Levels/" + std::to_string(level) + "/level_" + std::to_string(level) + ".json",
                    LevelScene(level));
    pack.WriteFile(LevelPack);

    Bundle::BundleWriter common("common", "1.0.0");
    for (int a = 0; a < 28; ++a) {
      std::string tag = "Atlas" + std::to_string(a);
      std::vector<Bundle::SpriteRecord> sprites;
      // Twenty sprites to a row, 50 pixels apart and 48 wide and high: sprite 199 is in column 19,
      // row 9, at 950, 450, and ends at 998, 498, inside the 1024-pixel page.
      for (int s = 0; s < 200; ++s)
        sprites.push_back({tag + "Sprite" + std::to_string(s), 0, {float(s % 20) * 50, float(s / 20) * 50, 48, 48}, {0.5f, 0.5f}, {}});
      Bundle::SpriteAtlasData atlas(tag, "Assets/Atlases/" + tag + "/" + tag + ".spriteatlas",
                                    {{"Assets/Atlases/" + tag + "/" + tag + "_page0.png", 1024, 1024}}, sprites);
      // The page's content is noise and not a picture, so a benchmark may read it but must not
      // decode it. BM_ReadAtlasPage counts on its 200 KiB for the throughput figure, so the two
      // sizes have to change together.
      common.AddAtlas(atlas, {Noise(200 * 1024, unsigned(a))});
    }
    // No benchmark here reads a clip. They add 3,000 KiB to the atlases' 5,600 KiB of pages, so
    // the common bundle is opened at a size of about 8.4 MiB. Seeds from 100 up keep them apart
    // from the pages, which use 0 to 27.
    for (int c = 0; c < 30; ++c)
      common.Add("assets/audio/content/clip" + std::to_string(c) + ".wav", Bundle::EntryType::AudioClip,
                 Noise(100 * 1024, unsigned(100 + c)));
    common.WriteFile(Common);
  }
  ~Files() {
    std::error_code ec;
    // With an error code the removal reports a file system failure instead of throwing it, which
    // from a destructor would end the program.
    std::filesystem::remove_all(Folder, ec);
  }
};

void BM_OpenLevelPack(benchmark::State& state) {
  Files files;
  for (auto _ : state) {
    auto bundle = Bundle::AssetBundle::OpenFile(files.LevelPack);
    benchmark::DoNotOptimize(bundle);
  }
}
BENCHMARK(BM_OpenLevelPack)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelScene(benchmark::State& state) {
  Files files;
  auto bundle = Bundle::AssetBundle::OpenFile(files.LevelPack);
  for (auto _ : state) {
    auto scene = bundle->LoadScene("Assets/Levels/12/level_12.json");
    benchmark::DoNotOptimize(scene);
  }
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMicrosecond);

// Start-up: open the common bundle and read every atlas description.
void BM_OpenCommonBundleWithAtlases(benchmark::State& state) {
  Files files;
  for (auto _ : state) {
    auto bundle = Bundle::AssetBundle::OpenFile(files.Common);
    auto atlases = bundle->LoadAllAtlases();
    benchmark::DoNotOptimize(atlases);
  }
}
BENCHMARK(BM_OpenCommonBundleWithAtlases)->Unit(benchmark::kMillisecond);

void BM_ReadAtlasPage(benchmark::State& state) {
  Files files;
  auto bundle = Bundle::AssetBundle::OpenFile(files.Common);
  for (auto _ : state) {
    auto bytes = bundle->ReadBytes("Assets/Atlases/Atlas5/Atlas5_page0.png");
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 200 * 1024);
}
BENCHMARK(BM_ReadAtlasPage)->Unit(benchmark::kMicrosecond);

// 1,000 icon look-ups by name in a loaded atlas: a hash look-up each.
void BM_ThousandIconLookups(benchmark::State& state) {
  Files files;
  auto bundle = Bundle::AssetBundle::OpenFile(files.Common);
  auto atlas = bundle->LoadAtlas("Assets/Atlases/Atlas3/Atlas3.spriteatlas");
  std::vector<std::string> names;
  // The names are built before the loop, so string work is not timed. The 1,000 requests go
  // through 200 names five times each, and the atlas was written with each of them, so no miss is
  // measured.
  for (int i = 0; i < 1000; ++i) names.push_back("Atlas3Sprite" + std::to_string(i % 200));
  for (auto _ : state) {
    for (const auto& name : names) benchmark::DoNotOptimize(atlas->FindSprite(name));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_ThousandIconLookups)->Unit(benchmark::kMicrosecond);

// Serves the interface atlas inside the call, as the common bundle provider does once it is cached.
class AtlasProvider final : public Game::Managers::PackManager::IBundleProvider {
 public:
  explicit AtlasProvider(std::shared_ptr<const Render::SpriteAtlas> atlas) : _atlas(std::move(atlas)) {}

 protected:
  void GetAnyAsync(const std::string& path, AnyCallback callback) override { GetAny(path, std::move(callback)); }
  // A path other than the interface atlas's gets null with kind -1. Either way the callback runs
  // once, before the call returns, so nothing has to step frames to receive the answer.
  void GetAny(const std::string& path, AnyCallback callback) override {
    if (path == Game::Managers::PackManager::UIIconLocatorBundle::NameAtlas)
      callback(_atlas, KindOf<Render::SpriteAtlas>());
    else
      callback(nullptr, -1);
  }

 private:
  std::shared_ptr<const Render::SpriteAtlas> _atlas;
};

// The same 1,000 look-ups through the icon locator: its name cache, then the atlas.
void BM_ThousandIconLookupsThroughLocator(benchmark::State& state) {
  Files files;
  auto bundle = Bundle::AssetBundle::OpenFile(files.Common);
  auto data = bundle->LoadAtlas("Assets/Atlases/Atlas3/Atlas3.spriteatlas");
  // The texture is made from the page's width and height alone, since the page's bytes are noise.
  // The sprites added below all share it.
  auto page = std::make_shared<const Render::Texture>(data->Pages()[0].Width, data->Pages()[0].Height);
  auto atlas = std::make_shared<Render::SpriteAtlas>(data->Tag());
  for (const auto& sprite : data->Sprites())
    atlas->Add(std::make_shared<const Render::Sprite>(page, sprite.Rect, sprite.Pivot,
                                                      Render::Sprite::DefaultPixelsPerUnit, sprite.Name));
  AtlasProvider provider(atlas);
  // The provider is declared first so that it outlives the locator that is given it. One locator
  // serves all passes, so whatever it keeps from the first pass over the 200 names helps the later
  // ones.
  Game::Managers::PackManager::UIIconLocatorBundle locator(provider);
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("Atlas3Sprite" + std::to_string(i % 200));
  std::shared_ptr<const Render::Sprite> last;
  auto keep = [&last](std::shared_ptr<const Render::Sprite> sprite) { last = std::move(sprite); };
  for (auto _ : state) {
    for (const auto& name : names) locator.GetIconToStringAsync(name, keep);
    benchmark::DoNotOptimize(last);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_ThousandIconLookupsThroughLocator)->Unit(benchmark::kMicrosecond);

}  // namespace
