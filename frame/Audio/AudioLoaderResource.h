#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "frame/Audio/IAudioLoader.h"
#include "platform/core/LifetimeGuard.h"
#include "platform/di/IDisposable.h"

namespace Engine {
class AsyncQueue;
class ILog;
class IPackagedData;
}  // namespace Engine

namespace Game::Managers::AudioManager {

// Reads the clips from the game's built-in resources, the packaged data, by resource name: the
// name with ".wav", or as it stands. A resource's pickup sound is "Resources/Food" or
// "Resources/Wood", "Resources/Universal" for the other types. Each request completes in the
// engine's async step of a later frame; a resource that is missing or is no clip is delivered as
// null (and logged). Nothing binds it: the common bundle's loader serves the game.
class AudioLoaderResource final : public IAudioLoader, public DI::IDisposable {
 public:
  AudioLoaderResource(const Engine::IPackagedData& packaged, Engine::AsyncQueue& async, Engine::ILog& log);
  ~AudioLoaderResource() override;

  void LoadAudioClipAsync(std::string clipName, ClipCallback callback) override;
  void LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType, ClipCallback callback) override;
  // Callbacks still under way are dropped.
  void Dispose() override;

  static std::string ResourcesClipName(Entities::Enums::EResourceType resourceType);

 private:
  void Load(std::string name, ClipCallback callback);
  std::shared_ptr<const ::Audio::AudioClip> Read(std::string_view name) const;

  const Engine::IPackagedData& _packaged;
  Engine::AsyncQueue& _async;
  Engine::ILog& _log;
  // Expired by Dispose: a late completion of a disposed loader finds nothing to call.
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::AudioManager
