#pragma once
#include <string>

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// The sounds of a state, by clip name: when work starts, on each work beat, when work
// finishes, and one of the family's own use.
struct AudioSettings {
  std::string StartInteraction;
  std::string Interaction;
  std::string Finish;
  std::string Special1;

  // "StartInteraction", "Interaction", "Finish", "Special1".
  static const Engine::FieldTable<AudioSettings>& Fields();
};

}  // namespace Game::Entities::Settings
