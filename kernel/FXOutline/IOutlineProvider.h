#pragma once
#include "platform/core/Math.h"

namespace Game::Entities::Settings {
struct OutlineSettings;
}

namespace Game::Effects {

// An object that can wear an outline: where it goes, how it looks, and whether the object wants one.
class IOutlineProvider {
 public:
  virtual ~IOutlineProvider() = default;
  // The current state's outline look; null when it offers none.
  virtual const Entities::Settings::OutlineSettings* GetOutlineSettings() = 0;
  // The world point the outline is centred on.
  virtual Engine::Vec3 GetOutlinePosition() = 0;
  // The object wants an outline now.
  virtual bool IsShowingOutline() = 0;
  // The outline depends on the object being reachable.
  virtual bool IsCheckPath() = 0;
};

}  // namespace Game::Effects
