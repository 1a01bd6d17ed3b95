#pragma once

namespace Engine {
template <typename T>
class FieldTable;
}

namespace Game::Managers::InputManager {

// The input installer's authored record.
struct InputManagerSettings {
  // World units: the circle that picking falls back to when the point hits nothing; 0 or less
  // switches the fallback off.
  float RaycastRadius = 0.5f;
  // World units: the worker drop task's circle for its drop target.
  float RaycastDropRadius = 2;

  static const Engine::FieldTable<InputManagerSettings>& Fields();
};

}  // namespace Game::Managers::InputManager
