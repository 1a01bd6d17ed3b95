#pragma once
#include <map>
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

// Reads the clips from the packaged data under the paths the common bundle uses, compared in lower
// case ("assets/audio/content/other/buttonclick.wav"), where a set-up has no common bundle. Each
// request completes in the engine's async step of a later frame. A file that is missing or does
// not decode is logged once and delivered as null, and that answer is kept like a found clip.
class AudioLoaderPackaged final : public IAudioLoader, public DI::IDisposable {
 public:
  AudioLoaderPackaged(const Engine::IPackagedData& packaged, Engine::AsyncQueue& async, Engine::ILog& log);
  ~AudioLoaderPackaged() override;

  void LoadAudioClipAsync(std::string clipName, ClipCallback callback) override;
  void LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType, ClipCallback callback) override;
  // Callbacks still under way are dropped.
  void Dispose() override;

  // "Assets/Audio/Content/" + name + ".wav", in lower case.
  static std::string ClipPath(std::string_view clipName);
  static std::string ResourcesClipPath(Entities::Enums::EResourceType resourceType);

 private:
  void Load(std::string path, ClipCallback callback);
  std::shared_ptr<const ::Audio::AudioClip> Read(const std::string& path);

  const Engine::IPackagedData& _packaged;
  Engine::AsyncQueue& _async;
  Engine::ILog& _log;
  std::map<std::string, std::shared_ptr<const ::Audio::AudioClip>, std::less<>> _cache;
  // Expired once disposed, so the queue drops a late request instead of calling it.
  Engine::LifetimeGuard _lifetime;
};

}  // namespace Game::Managers::AudioManager
