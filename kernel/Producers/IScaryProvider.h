#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Settings {
struct ScarySettings;
}

namespace Game::Entities::Interactable::Interfaces {

// Something that frightens the workers who come near it (a moving enemy): where and how far.
class IScaryProvider {
 public:
  virtual ~IScaryProvider() = default;
  virtual Engine::Vec3 GetScaryPosition() const = 0;
  virtual float GetScaryRadius() const = 0;
  // None when the object is not scary now.
  virtual const Settings::ScarySettings* GetScarySettings() const = 0;
  virtual bool IsScary() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
