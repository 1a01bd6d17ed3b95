/*
 * Serves atlases, JSON records and raw bytes of one bundle from a single cache. The constructor
 * opens the bundle and caches its atlases by tag; requests by path are lower-cased, looked up in
 * the same cache and otherwise loaded by LoadByPath, which itself stores nothing. Until Dispose,
 * objects entering the cache are also registered with the resource guard. Dispose takes those
 * references back and then expires the lifetime that queued loads depend on.
 */
#include "services/PackManager/CommonBundleProvider.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/bundle/AssetBundle.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "services/ResourceGuard/ResourceGuard.h"

namespace Game::Managers::PackManager {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values other
// than EOF. "Assets/Balance/A.json" becomes "assets/balance/a.json".
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

const std::map<std::string, std::string>& CommonBundleProvider::PreLoadAtlasNames() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> table = {
        {"CommonUIHQ", "Assets/Atlases/CommonUI/CommonUIHQ.spriteatlas"},
        {"CommonUI", "Assets/Atlases/CommonUI/CommonUI.spriteatlas"},
        {"GameUI", "Assets/Atlases/GameUI/GameUI.spriteatlas"},
        {"Environment", "Assets/Atlases/Environment/Environment.spriteatlas"},
        {EnvironmentSkeletonTag, "Assets/Atlases/Environment/EnvironmentSkeleton.spriteatlas"},
        {"Objects", "Assets/Atlases/Objects/Objects.spriteatlas"},
        {"ResourcesUI", "Assets/Atlases/ResourcesUI/ResourcesUI.spriteatlas"},
        {"WindowsUI", "Assets/Atlases/WindowsUI/WindowsUI.spriteatlas"},
        {"Chapters", "Assets/Atlases/Map/Chapters.spriteatlas"},
        {"Menu", "Assets/Atlases/Map/Menu.spriteatlas"},
        {"Cabinet", "Assets/Atlases/Cabinet/Cabinet.spriteatlas"},
        {"Comics", "Assets/Atlases/Comics/Comics.spriteatlas"},
    };
    // Adds "Map-01" to "Map-05" and "PuzzleAtlas-1" to "PuzzleAtlas-5": map numbers carry a
    // leading zero, puzzle numbers do not. The zero is a fixed prefix, so raising the limit to 10
    // would give "Map-010".
    for (int i = 1; i <= 5; ++i) {
      std::string n = "0";
      n += std::to_string(i);
      table["Map-" + n] = "Assets/Atlases/Map/Map-" + n + ".spriteatlas";
      table["PuzzleAtlas-" + std::to_string(i)] =
          "Assets/Atlases/Puzzles/PuzzleAtlas-" + std::to_string(i) + ".spriteatlas";
    }
    for (int i = 1; i <= 7; ++i) {
      std::string n = "0";
      n += std::to_string(i);
      table["Comics-" + n] = "Assets/Atlases/Comics/Comics-" + n + ".spriteatlas";
    }
    return table;
  }();
  return names;
}

CommonBundleProvider::CommonBundleProvider(ResourceGuard::ResourceGuard& resourceGuard,
                                           const Engine::IPackagedData& packagedData, const std::string& platformFolder,
                                           const Render::IImageDecoder& decoder, Engine::AsyncQueue& asyncQueue,
                                           Engine::ILog& log, Render::Renderer* renderer,
                                           Skeleton::SkeletonLibrary* skeletons)
    : _resourceGuard(resourceGuard),
      _decoder(decoder),
      _asyncQueue(asyncQueue),
      _log(log),
      _renderer(renderer),
      _skeletons(skeletons) {
  // Set before the bundle is opened, so the library has its source even when opening fails;
  // LoadSkeleton then logs and returns null. The renderer is attached at the very end, once the
  // atlases are cached, and not at all after a failed open.
  if (_skeletons) _skeletons->SetSource(this);
  std::string error;
  std::unique_ptr<Bundle::AssetBundle> bundle =
      Bundle::AssetBundle::OpenPackaged(packagedData, platformFolder + "/common", &error);
  if (!bundle) {
    _log.Error("Common bundle not opened: " + error);
    return;
  }
  _commonAssetBundle = std::move(bundle);
  _resourceGuard.AddReference(_commonAssetBundle);

  std::string atlasError;
  for (Bundle::SpriteAtlasData& data : _commonAssetBundle->LoadAllAtlases(&atlasError)) {
    const std::string tag = data.Tag();
    // Two atlases with one tag: the first in path order wins, the renderer binds one atlas per tag.
    if (_cachedBundleObject.contains(tag)) {
      _log.Warning("Atlas tag " + tag + " used twice in the common bundle; the first is kept");
      continue;
    }
    auto atlas = MakeAtlas(data);
    _cachedBundleObject[tag] = {atlas, KindOf<Render::SpriteAtlas>()};
    // Lets LoadByPath turn a path back into a tag. A duplicate skipped above gets no entry here,
    // so asking for it by path builds it separately.
    _atlasTags[Lower(data.Path())] = tag;
    _resourceGuard.AddReference(atlas);
  }
  // An error here does not undo the loop: the atlases that did load stay cached and usable.
  if (!atlasError.empty()) _log.Error("Common bundle atlas not loaded: " + atlasError);
  if (_renderer) _renderer->SetAtlasSource(this);
}

// The renderer and the library were given a pointer to this object, so both are told to drop it
// before its members are destroyed.
CommonBundleProvider::~CommonBundleProvider() {
  if (_renderer) _renderer->ClearAtlasSource(*this);
  if (_skeletons) _skeletons->ClearSource(*this);
}

// The JSON record is cached by path, but the parsed skeleton is not: each call parses again and
// returns a new object.
std::shared_ptr<const Skeleton::SkeletonData> CommonBundleProvider::LoadSkeleton(const std::string& name) {
  const std::string path = std::string(SkeletonFolder) + "/" + name + ".json";
  std::shared_ptr<const nlohmann::json> record;
  GetAssetFromBundle<nlohmann::json>(path, [&](std::shared_ptr<const nlohmann::json> r) { record = std::move(r); });
  if (!record) {
    _log.Error("No skeleton " + path + " in the common bundle");
    return nullptr;
  }
  try {
    return std::make_shared<const Skeleton::SkeletonData>(Skeleton::ParseSkeletonData(*record, name, path));
  } catch (const Skeleton::SkeletonDataError& e) {
    _log.Error(e.what());
    return nullptr;
  }
}

// Loads the pages first, then cuts the sprites from them by page index. Failures are logged and
// skipped one by one, so the result is never null but may hold fewer sprites than the data lists,
// or none.
std::shared_ptr<const Render::SpriteAtlas> CommonBundleProvider::MakeAtlas(const Bundle::SpriteAtlasData& data) const {
  std::vector<std::shared_ptr<const Render::Texture>> pages;
  for (const Bundle::AtlasPage& page : data.Pages()) {
    std::string error;
    std::shared_ptr<Render::Texture> texture;
    if (auto bytes = _commonAssetBundle->ReadBytes(page.Path, &error)) {
      texture = std::make_shared<Render::Texture>(1, 1);
      if (!texture->LoadImage(_decoder, *bytes, &error)) {
        texture.reset();
      } else if (texture->Width() != page.Width || texture->Height() != page.Height) {
        // The sprite rects are cut for the size the atlas records.
        error = "the picture is " + std::to_string(texture->Width()) + "x" + std::to_string(texture->Height()) +
                ", the atlas says " + std::to_string(page.Width) + "x" + std::to_string(page.Height);
        texture.reset();
      }
    }
    if (!texture)
      _log.ErrorF("Atlas \"{0}\": page \"{1}\" not read ({2}); its sprites stay undrawn", data.Tag(), page.Path,
                  error);
    // A failed page is stored as null to keep the indexes aligned: if page 0 is unreadable, a
    // sprite with Page 1 still finds its own picture.
    pages.push_back(std::move(texture));
  }
  auto atlas = std::make_shared<Render::SpriteAtlas>(data.Tag());
  for (const Bundle::SpriteRecord& sprite : data.Sprites()) {
    // Skips sprites whose page is out of range or failed to load. With two pages, Page 0 and 1 can
    // pass, while -1 and 2 cannot. Nothing is logged for the single sprite.
    if (sprite.Page < 0 || static_cast<size_t>(sprite.Page) >= pages.size() || !pages[sprite.Page]) continue;
    try {
      atlas->Add(std::make_shared<const Render::Sprite>(pages[sprite.Page], sprite.Rect, sprite.Pivot,
                                                        Render::Sprite::DefaultPixelsPerUnit, sprite.Name,
                                                        Render::SpriteBorder{sprite.Border.Left, sprite.Border.Bottom, sprite.Border.Right, sprite.Border.Top}));
    } catch (const std::invalid_argument& e) {
      _log.ErrorF("Atlas \"{0}\": sprite \"{1}\" not made ({2}); it stays undrawn", data.Tag(), sprite.Name, e.what());
    }
  }
  return atlas;
}

void CommonBundleProvider::GetAtlas(const std::string& tag, const AtlasCallback& callback) const {
  // A tag outside the table gets no answer even if the bundle holds such an atlas and the
  // constructor cached it. A new atlas the renderer should draw therefore needs a table entry too.
  if (!PreLoadAtlasNames().contains(tag)) return;
  auto found = _cachedBundleObject.find(tag);
  // Path entries of other types share this map, so the kind must be checked before the untyped
  // pointer is cast.
  if (found == _cachedBundleObject.end() || found->second.Kind != KindOf<Render::SpriteAtlas>()) return;
  callback(std::static_pointer_cast<const Render::SpriteAtlas>(found->second.Object));
}

// Expects a path already in lower case. A miss is a default CachedObject, with a null object and
// kind -1, which callers cache like a hit.
CommonBundleProvider::CachedObject CommonBundleProvider::LoadByPath(const std::string& lowerPath) const {
  if (!_commonAssetBundle) return {};
  std::optional<Bundle::EntryType> type = _commonAssetBundle->TypeOf(lowerPath);
  if (!type) return {};
  switch (*type) {
    case Bundle::EntryType::Atlas: {
      // Returning the atlas made at start-up shares its textures instead of decoding the pages
      // again.
      if (auto tag = _atlasTags.find(lowerPath); tag != _atlasTags.end()) {
        auto made = _cachedBundleObject.find(tag->second);
        if (made != _cachedBundleObject.end()) return made->second;
      }
      // Reached when the path has no tag entry, for instance for the second of two atlases with
      // one tag.
      auto atlas = _commonAssetBundle->LoadAtlas(lowerPath);
      if (!atlas) return {};
      return {MakeAtlas(*atlas), KindOf<Render::SpriteAtlas>()};
    }
    // Scenes are handed out as plain JSON, with the same kind as records.
    case Bundle::EntryType::Record:
    case Bundle::EntryType::Scene: {
      auto record = _commonAssetBundle->LoadRecord(lowerPath);
      if (!record) return {};
      return {std::make_shared<const nlohmann::json>(std::move(*record)), KindOf<nlohmann::json>()};
    }
    // Other entry types, pictures included, come back as undecoded bytes.
    default: {
      auto bytes = _commonAssetBundle->ReadBytes(lowerPath);
      if (!bytes) return {};
      return {std::make_shared<const std::vector<uint8_t>>(std::move(*bytes)), KindOf<std::vector<uint8_t>>()};
    }
  }
}

void CommonBundleProvider::GetAny(const std::string& path, AnyCallback callback) {
  const std::string key = Lower(path);
  auto found = _cachedBundleObject.find(key);
  if (found == _cachedBundleObject.end()) {
    found = _cachedBundleObject.emplace(key, LoadByPath(key)).first;
    // An atlas requested by path gets a second cache entry beside its tag, and so a second
    // reference, matching the one removal per entry in Dispose. After Dispose, loads still work
    // and are cached, but the guard is no longer told.
    if (_lifetime.IsAlive()) _resourceGuard.AddReference(found->second.Object);
  }
  callback(found->second.Object, found->second.Kind);
}

void CommonBundleProvider::GetAnyAsync(const std::string& path, AnyCallback callback) {
  const std::string key = Lower(path);
  // A known path, even a cached miss, is answered at once, so callers must cope with the callback
  // running before this function returns.
  if (auto found = _cachedBundleObject.find(key); found != _cachedBundleObject.end()) {
    callback(found->second.Object, found->second.Kind);
    return;
  }
  // Read in the engine's async step of a later frame, like any bundle load.
  _asyncQueue.Add(_lifetime.Token(), [this, key, callback = std::move(callback), alive = _lifetime.Token()]() {
    // The cache is not checked again before loading: two requests for one path queued before
    // either has run each read the asset.
    CachedObject loaded = LoadByPath(key);
    // The callback gets the local copy, which stays valid even if the provider is destroyed during
    // the call. Members must not be touched after it until the token has been tested.
    callback(loaded.Object, loaded.Kind);
    if (!alive.IsAlive()) return true;  // the callback disposed or destroyed the provider
    // An earlier queued load, or a request made inside the callback, may have filled the entry
    // already. The first object then stays cached, and this one lives only as long as its
    // receivers hold it.
    if (!_cachedBundleObject.contains(key)) {
      _cachedBundleObject.emplace(key, loaded);
      _resourceGuard.AddReference(loaded.Object);
    }
    return true;
  });
}

void CommonBundleProvider::Dispose() {
  // One removal for each entry, by raw pointer. The map is not cleared, so cached objects can
  // still be handed out afterwards.
  for (const auto& [key, cached] : _cachedBundleObject) _resourceGuard.RemoveReference(cached.Object.get());
  _log.Info("Cached bundle objects remove from guard");
  // Expiring the lifetime also makes GetAny stop adding guard references.
  _lifetime.Expire();
}

}  // namespace Game::Managers::PackManager
