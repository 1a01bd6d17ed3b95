/*
 * Serves clips from the packaged data by resource name, through the engine's async queue. A public
 * load passes on a name, Load queues the work under the lifetime token, and the queued step reads
 * and decodes the file and calls back. Unlike AudioLoaderPackaged it keeps no clips, so a repeated
 * request reads, decodes and, on failure, logs again. Names keep their case.
 */
#include "frame/Audio/AudioLoaderResource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"

namespace Game::Managers::AudioManager {

AudioLoaderResource::AudioLoaderResource(const Engine::IPackagedData& packaged, Engine::AsyncQueue& async,
                                         Engine::ILog& log)
    : _packaged(packaged), _async(async), _log(log) {}

AudioLoaderResource::~AudioLoaderResource() = default;

std::string AudioLoaderResource::ResourcesClipName(Entities::Enums::EResourceType resourceType) {
  using Entities::Enums::EResourceType;
  if (resourceType == EResourceType::Food) return "Resources/Food";
  if (resourceType == EResourceType::Wood) return "Resources/Wood";
  return "Resources/Universal";
}

void AudioLoaderResource::LoadAudioClipAsync(std::string clipName, ClipCallback callback) {
  // The name is used as given, with no content folder put in front.
  Load(std::move(clipName), std::move(callback));
}

void AudioLoaderResource::LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType,
                                                      ClipCallback callback) {
  Load(ResourcesClipName(resourceType), std::move(callback));
}

void AudioLoaderResource::Dispose() { _lifetime.Expire(); }

void AudioLoaderResource::Load(std::string name, ClipCallback callback) {
  // Once disposed, a request is dropped without calling its callback.
  if (!_lifetime.IsAlive()) return;
  _async.Add(_lifetime.Token(), [this, name = std::move(name), callback = std::move(callback)] {
    auto clip = Read(name);
    if (callback) callback(std::move(clip));
    return true;
  });
}

std::shared_ptr<const ::Audio::AudioClip> AudioLoaderResource::Read(std::string_view name) const {
  // Resources are named without their extension.
  std::string path = std::string(name) + ".wav";
  // "Resources/Food" is looked up as "Resources/Food.wav" first. A name that already ends in
  // ".wav" normally misses that lookup, as it would need a doubled extension, and is then read as
  // it stands.
  if (!_packaged.Exists(path)) path = std::string(name);
  auto bytes = _packaged.ReadBytes(path);
  // This also covers the fallback path, whose existence was not checked.
  if (!bytes) {
    _log.WarningF("Audio resource \"{0}\" is not among the built-in resources", name);
    return nullptr;
  }
  std::string error;
  auto clip = ::Audio::DecodeWav(*bytes, path, error);
  if (!clip) _log.WarningF("Audio resource \"{0}\" is no audio clip: {1}", name, error);
  return clip;
}

}  // namespace Game::Managers::AudioManager
