#pragma once
#include <string>

#include "platform/core/SceneData.h"

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::AudioManager {

// The audio installer's authored record.
struct AudioManagerSettings {
  Engine::Prefab PlayablePrefab;
  // Mixer group names of the audio system's mixer.
  std::string SoundMixer = "Sound";
  std::string MusicMixer = "Music";
  // "PlayablePrefab" {"prefab": path}, "SoundMixer", "MusicMixer".
  static const Engine::FieldTable<AudioManagerSettings>& Fields();
};

}  // namespace Game::Managers::AudioManager
