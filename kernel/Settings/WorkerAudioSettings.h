#pragma once
#include <string>

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// A worker's walking and victory sounds, by clip name.
struct WorkerAudioSettings {
  std::string Moving;
  std::string Win;

  // "Moving", "Win".
  static const Engine::FieldTable<WorkerAudioSettings>& Fields();
};

}  // namespace Game::Entities::Settings
