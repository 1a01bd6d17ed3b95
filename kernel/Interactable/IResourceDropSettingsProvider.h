#pragma once
#include "platform/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Game::Entities::Interactable::Interfaces {

// A state that throws things out of its object: where the throw starts and ends (world space), and
// its own scene object (the round bar's fallback anchor).
class IResourceDropSettingsProvider {
 public:
  virtual ~IResourceDropSettingsProvider() = default;
  virtual Engine::Vec3 GetStartResourceDropSettings() const = 0;
  virtual Engine::Vec3 GetEndResourceDropSettings() const = 0;
  virtual Engine::GameObject* GetGameObject() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
