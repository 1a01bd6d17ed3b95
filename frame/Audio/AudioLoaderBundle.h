#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/Audio/IAudioLoader.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"

namespace Engine {
class ILog;
}
namespace Game::Managers::PackManager {
class IBundleProvider;
}

namespace Game::Managers::AudioManager {

// Reads the clips from the common bundle ("Assets/Audio/Content/<name>.wav"). A clip is decoded
// once and kept; a clip the bundle lacks or that does not decode is logged once and delivered as
// null. Callbacks that arrive after Dispose are dropped.
class AudioLoaderBundle final : public IAudioLoader, public DI::IDisposable {
 public:
  AudioLoaderBundle(PackManager::IBundleProvider& bundles, Engine::ILog& log);
  ~AudioLoaderBundle() override;

  void LoadAudioClipAsync(std::string clipName, ClipCallback callback) override;
  void LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType, ClipCallback callback) override;
  void Dispose() override;

 private:
  void Load(const std::string& path, ClipCallback callback);
  std::shared_ptr<const ::Audio::AudioClip> Decode(const std::string& path,
                                                   const std::shared_ptr<const std::vector<uint8_t>>& bytes);

  PackManager::IBundleProvider& _bundles;
  Engine::ILog& _log;
  std::map<std::string, std::shared_ptr<const ::Audio::AudioClip>, std::less<>> _clips;
  // Tells the requests under way that the loader was disposed.
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::AudioManager
