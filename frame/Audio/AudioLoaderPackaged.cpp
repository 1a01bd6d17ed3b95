/*
 * Serves clips from the packaged data through the engine's async queue. A public load builds a
 * lower-case path, Load queues the work under the lifetime token, and the queued step reads,
 * decodes and caches the clip before calling back. The path helpers are static because
 * AudioLoaderBundle uses them as well.
 */
#include "frame/Audio/AudioLoaderPackaged.h"

#include <algorithm>
#include <cctype>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavDecoder.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Log.h"
#include "platform/core/PackagedData.h"

namespace Game::Managers::AudioManager {

namespace {
constexpr std::string_view ContentFolder = "Assets/Audio/Content/";

std::string Lower(std::string text) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char above 127 can become.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}
}  // namespace

AudioLoaderPackaged::AudioLoaderPackaged(const Engine::IPackagedData& packaged, Engine::AsyncQueue& async,
                                         Engine::ILog& log)
    : _packaged(packaged), _async(async), _log(log) {}

AudioLoaderPackaged::~AudioLoaderPackaged() = default;

std::string AudioLoaderPackaged::ClipPath(std::string_view clipName) {
  // The whole path is lowered, folder included, so names that differ only in case share one cache
  // entry: "Other/ButtonClick" and "other/buttonclick" both give
  // "assets/audio/content/other/buttonclick.wav".
  return Lower(std::string(ContentFolder) + std::string(clipName) + ".wav");
}

std::string AudioLoaderPackaged::ResourcesClipPath(Entities::Enums::EResourceType resourceType) {
  using Entities::Enums::EResourceType;
  // Types other than Food and Wood share one sound,
  // "assets/audio/content/resourcesitem/universal.wav".
  const char* name = resourceType == EResourceType::Food   ? "Food"
                     : resourceType == EResourceType::Wood ? "Wood"
                                                           : "Universal";
  return Lower(std::string(ContentFolder) + "ResourcesItem/" + name + ".wav");
}

void AudioLoaderPackaged::LoadAudioClipAsync(std::string clipName, ClipCallback callback) {
  Load(ClipPath(clipName), std::move(callback));
}

void AudioLoaderPackaged::LoadResourcesAudioClipAsync(Entities::Enums::EResourceType resourceType,
                                                      ClipCallback callback) {
  Load(ResourcesClipPath(resourceType), std::move(callback));
}

void AudioLoaderPackaged::Dispose() { _lifetime.Expire(); }

void AudioLoaderPackaged::Load(std::string path, ClipCallback callback) {
  if (!_lifetime.IsAlive()) return;
  // A cached clip takes the queue as well, so the callback never runs inside the caller's own
  // call. The read happens even with an empty callback, which then merely fills the cache.
  _async.Add(_lifetime.Token(), [this, path = std::move(path), callback = std::move(callback)] {
    auto clip = Read(path);
    if (callback) callback(std::move(clip));
    return true;
  });
}

std::shared_ptr<const ::Audio::AudioClip> AudioLoaderPackaged::Read(const std::string& path) {
  auto it = _cache.find(path);
  // The entry may hold null for an earlier failure, so finding one does not mean there is a clip.
  if (it != _cache.end()) return it->second;
  std::shared_ptr<const ::Audio::AudioClip> clip;
  if (auto bytes = _packaged.ReadBytes(path)) {
    std::string error;
    clip = ::Audio::DecodeWav(*bytes, path, error);
    if (!clip) _log.Warning("Audio clip " + error);
  } else {
    _log.Warning("Audio clip \"" + path + "\" is not in the packaged data");
  }
  _cache.emplace(path, clip);
  return clip;
}

}  // namespace Game::Managers::AudioManager
