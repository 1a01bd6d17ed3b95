#pragma once
#include <map>
#include <memory>
#include <string>

namespace Audio {
class AudioClip;
}
namespace DI {
class Resolver;
}
namespace Game::Managers::AudioManager {
class AudioManager;
class IAudioLoader;
}  // namespace Game::Managers::AudioManager

namespace Game::Entities::Sounds {

// An object's own sounds by clip name: loaded when named, played once on the sound mixer. A sound
// asked for before its clip arrived (or without audio in the scope) is skipped.
class NamedClips {
 public:
  // Takes the audio manager and loader from the scope when it has them.
  void Construct(DI::Resolver& resolver);
  void Load(const std::string& clipName);
  void Play(const std::string& clipName);

 private:
  using Clips = std::map<std::string, std::shared_ptr<const ::Audio::AudioClip>>;
  Managers::AudioManager::AudioManager* _audioManager = nullptr;
  Managers::AudioManager::IAudioLoader* _audioLoader = nullptr;
  // Shared with the load answers, which may come after the owner went.
  std::shared_ptr<Clips> _clips = std::make_shared<Clips>();
};

}  // namespace Game::Entities::Sounds
