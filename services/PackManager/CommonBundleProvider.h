#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"
#include "platform/render/IAtlasSource.h"
#include "platform/skeleton/ISkeletonSource.h"
#include "services/PackManager/IBundleProvider.h"

namespace Bundle {
class AssetBundle;
class SpriteAtlasData;
}  // namespace Bundle
namespace Engine {
class AsyncQueue;
class ILog;
class IPackagedData;
}  // namespace Engine
namespace Game::Managers::ResourceGuard {
class ResourceGuard;
}
namespace Render {
class IImageDecoder;
class Renderer;
}  // namespace Render
namespace Skeleton {
class SkeletonLibrary;
}

namespace Game::Managers::PackManager {

// The packaged "common" bundle: opened once at start-up and kept open for the run. Its sprite
// atlases are loaded up front, pages decoded, so the renderer can bind an atlas by tag the first
// time it draws one of its sprites (the provider is the renderer's atlas source); everything else
// is loaded by path on demand and cached (a miss too).
class CommonBundleProvider final : public IBundleProvider,
                                   public Render::IAtlasSource,
                                   public Skeleton::ISkeletonSource,
                                   public DI::IDisposable {
 public:
  using AtlasCallback = Render::IAtlasSource::AtlasCallback;

  // The tag of the environment's skeletal-animation atlas.
  static constexpr const char* EnvironmentSkeletonTag = "EnvironmentSkeleton";

  // Where a skeleton's record lies in the bundle: "Assets/Skeletons/<name>.json".
  static constexpr const char* SkeletonFolder = "Assets/Skeletons";

  // Opens "<platformFolder>/common" from the packaged data and becomes the atlas source of `renderer`
  // and the skeleton source of `skeletons` (when given) until it is destroyed. A missing or broken
  // bundle is logged; the provider then answers every request with null (and no atlas). An atlas page
  // that is missing or no picture is logged, and the sprites on it stay undrawn. Every collaborator must
  // outlive the provider.
  CommonBundleProvider(ResourceGuard::ResourceGuard& resourceGuard, const Engine::IPackagedData& packagedData,
                       const std::string& platformFolder, const Render::IImageDecoder& decoder,
                       Engine::AsyncQueue& asyncQueue, Engine::ILog& log, Render::Renderer* renderer = nullptr,
                       Skeleton::SkeletonLibrary* skeletons = nullptr);
  ~CommonBundleProvider() override;

  // The atlas of a tag of the tag table, inside the call; no call at all for another tag or an
  // atlas the bundle lacks.
  void GetAtlas(const std::string& tag, const AtlasCallback& callback) const;
  // The renderer's request: GetAtlas.
  void RequestAtlas(const std::string& tag, AtlasCallback bind) override { GetAtlas(tag, bind); }
  bool IsOpen() const { return _commonAssetBundle != nullptr; }
  // The skeleton library's request: the skeleton record of that name, read; null (and an error in
  // the log) when the bundle lacks it or it cannot play.
  std::shared_ptr<const Skeleton::SkeletonData> LoadSkeleton(const std::string& name) override;

  // Lets the guard go of every cached object; later async completions call nothing back.
  void Dispose() override;

  // Tag -> asset path of every atlas the renderer may ask for.
  static const std::map<std::string, std::string>& PreLoadAtlasNames();

 protected:
  void GetAnyAsync(const std::string& path, AnyCallback callback) override;
  void GetAny(const std::string& path, AnyCallback callback) override;

 private:
  struct CachedObject {
    std::shared_ptr<const void> Object;
    int Kind = -1;
  };
  CachedObject LoadByPath(const std::string& lowerPath) const;
  // The atlas with its pages as textures.
  std::shared_ptr<const Render::SpriteAtlas> MakeAtlas(const Bundle::SpriteAtlasData& data) const;

  ResourceGuard::ResourceGuard& _resourceGuard;
  const Render::IImageDecoder& _decoder;
  Engine::AsyncQueue& _asyncQueue;
  Engine::ILog& _log;
  Render::Renderer* _renderer;
  Skeleton::SkeletonLibrary* _skeletons;
  std::shared_ptr<Bundle::AssetBundle> _commonAssetBundle;
  // Atlas tags and lower-case asset paths, in one key space.
  std::unordered_map<std::string, CachedObject> _cachedBundleObject;
  // Expired by Dispose: pending async loads of a disposed or destroyed provider are dropped.
  Engine::LifetimeGuard _lifetime;
  // The lower-case asset path of each atlas loaded at start-up, to its tag: an atlas asked for by
  // path is the one already made, pages and all.
  std::unordered_map<std::string, std::string> _atlasTags;
};

}  // namespace Game::Managers::PackManager
