#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Settings {
struct OutlineSettings;
}

namespace Game::Entities::Interactable::Interfaces {

// The object's outline: its settings (null when none), its world anchor, and whether it shows.
class IOutlineProvider {
 public:
  virtual ~IOutlineProvider() = default;
  virtual const Settings::OutlineSettings* GetOutlineSettings() const = 0;
  virtual Engine::Vec3 GetOutlinePosition() const = 0;
  virtual bool IsShowingOutline() const = 0;
  virtual bool IsCheckPath() const = 0;
};

}  // namespace Game::Entities::Interactable::Interfaces
