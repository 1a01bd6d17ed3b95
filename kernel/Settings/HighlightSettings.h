#pragma once

namespace Engine {
class IRandom;
template <typename T>
class FieldTable;
}  // namespace Engine

namespace Game::Entities::Settings {

// The object's periodic goal highlight: on or off, and the range of seconds between two highlights.
struct HighlightSettings {
  bool Enabled = false;
  float TimeMax = 30;
  float TimeMin = 20;

  // Uniform between TimeMin and TimeMax, both included, from the engine's random source.
  float GetRandomTime(Engine::IRandom& random) const;

  // "Enabled", "TimeMax", "TimeMin".
  static const Engine::FieldTable<HighlightSettings>& Fields();
};

}  // namespace Game::Entities::Settings
