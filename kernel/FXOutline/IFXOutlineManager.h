#pragma once
#include "kernel/FXOutline/EOutlineType.h"

namespace Game::Entities::Interactable::Interfaces {
class IOutlineProvider;
}

namespace Game::Effects {

using Entities::Interactable::Interfaces::IOutlineProvider;

// Shows and hides the objects' outlines. Once the level is won or lost every outline is gone and
// later Shows do nothing.
class IFXOutlineManager {
 public:
  virtual ~IFXOutlineManager() = default;
  // Shows the provider's outline in `type`, with the thickness and size of its outline settings, at
  // its outline position; a provider already outlined is recoloured, resized and moved.
  virtual void Show(IOutlineProvider& provider, EOutlineType type) = 0;
  // Removes the provider's outline when one is shown.
  virtual void Hide(IOutlineProvider& provider) = 0;
};

}  // namespace Game::Effects
