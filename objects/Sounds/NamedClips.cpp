/*
 * Loads clips by name in the background and plays those that have arrived. The map goes from no
 * entry, to a null entry once requested, to the clip itself.
 */
#include "objects/Sounds/NamedClips.h"

#include "frame/Audio/AudioManager.h"
#include "frame/Audio/IAudioLoader.h"
#include "platform/di/Resolver.h"

namespace Game::Entities::Sounds {

void NamedClips::Construct(DI::Resolver& resolver) {
  _audioManager = resolver.TryResolve<Managers::AudioManager::AudioManager>();
  _audioLoader = resolver.TryResolve<Managers::AudioManager::IAudioLoader>();
}

void NamedClips::Load(const std::string& clipName) {
  // An entry counts even while null, so naming a clip again during its load sends no second
  // request.
  if (clipName.empty() || !_audioLoader || _clips->contains(clipName)) return;
  (*_clips)[clipName] = nullptr;
  // Held weakly, so a pending load does not keep the map alive, and a late answer is dropped.
  std::weak_ptr<Clips> clips = _clips;
  _audioLoader->LoadAudioClipAsync(clipName, [clips, clipName](std::shared_ptr<const ::Audio::AudioClip> loaded) {
    if (auto alive = clips.lock()) (*alive)[clipName] = std::move(loaded);
  });
}

void NamedClips::Play(const std::string& clipName) {
  if (clipName.empty() || !_audioManager) return;
  auto found = _clips->find(clipName);
  if (found == _clips->end() || !found->second) return;
  _audioManager->Play(found->second, Managers::AudioManager::EPlayMode::Single, 0, false,
                      Managers::AudioManager::EMixer::Sound, true);
}

}  // namespace Game::Entities::Sounds
