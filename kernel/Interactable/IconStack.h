#pragma once
#include <string>

namespace Game::Entities::Interactable::Components {

// A worker's picture in its home building's row of worker icons, by sprite name: active and inactive.
struct IconStack {
  std::string Enable;
  std::string Disable;
};

}  // namespace Game::Entities::Interactable::Components
