/*
 * Fetches clip files as raw bytes from the bundle provider and decodes them as WAV. Both public
 * loads turn their argument into a path with AudioLoaderPackaged's helpers, so the two loaders ask
 * for identical lower-case paths, and then share Load. The provider's answer passes through
 * Decode, which fills the clip map, before the caller's callback runs.
 */
#include "frame/Audio/AudioLoaderBundle.h"

#include "frame/Audio/AudioLoaderPackaged.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/Log.h"
#include "services/PackManager/IBundleProvider.h"

namespace Game::Managers::AudioManager {

AudioLoaderBundle::AudioLoaderBundle(PackManager::IBundleProvider& bundles, Engine::ILog& log)
    : _bundles(bundles), _log(log) {}

AudioLoaderBundle::~AudioLoaderBundle() = default;

void AudioLoaderBundle::LoadAudioClipAsync(std::string clipName, ClipCallback callback) {
  Load(AudioLoaderPackaged::ClipPath(clipName), std::move(callback));
}

void AudioLoaderBundle::LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType,
                                                    ClipCallback callback) {
  Load(AudioLoaderPackaged::ResourcesClipPath(resourceType), std::move(callback));
}

void AudioLoaderBundle::Dispose() { _lifetime.Expire(); }

void AudioLoaderBundle::Load(const std::string& path, ClipCallback callback) {
  // After Dispose a request ends here and its callback is never called, not even with null.
  if (!_lifetime.IsAlive()) return;
  _bundles.GetAssetFromBundleAsync<std::vector<uint8_t>>(
      path, [this, alive = _lifetime.Token(), path,
             callback = std::move(callback)](std::shared_ptr<const std::vector<uint8_t>> bytes) {
        // The token is a copy held by the lambda, so it can be asked before anything is reached
        // through this.
        if (!alive.IsAlive()) return;
        auto clip = Decode(path, bytes);
        if (callback) callback(std::move(clip));
      });
}

std::shared_ptr<const ::Audio::AudioClip> AudioLoaderBundle::Decode(
    const std::string& path, const std::shared_ptr<const std::vector<uint8_t>>& bytes) {
  // The map is consulted only once the bytes have arrived: a repeated request still goes to the
  // provider but is not decoded again.
  auto it = _clips.find(path);
  if (it != _clips.end()) return it->second;
  std::shared_ptr<const ::Audio::AudioClip> clip;
  if (bytes) {
    std::string error;
    clip = ::Audio::DecodeWav(*bytes, path, error);
    if (!clip) _log.Warning("Audio clip " + error);
  } else {
    _log.Warning("Audio clip \"" + path + "\" is not in the common bundle");
  }
  // A null clip is stored too, which is what keeps a failure from being logged again.
  _clips.emplace(path, clip);
  return clip;
}

}  // namespace Game::Managers::AudioManager
