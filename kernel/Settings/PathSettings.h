#pragma once

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Entities::Settings {

// Whether entering the state attaches its object to its waypoint (true) or detaches it.
struct PathSettings {
  bool Attached = true;

  // "Attached".
  static const Engine::FieldTable<PathSettings>& Fields();
};

}  // namespace Game::Entities::Settings
