#pragma once
#include <string>
#include <vector>

#include "kernel/Interfaces/ResourceStack.h"

namespace Game::UI {

// One row of a hint bubble: a header and the resources it lists (what the object gives).
struct UIRowDefinition {
  std::string Header;
  std::vector<Entities::ResourceStack> Resources;
  // The row lists what the object takes (drawn in the negative style).
  bool Negative = false;
};

// A row of what the object takes.
struct UIRowDefinitionNegative : UIRowDefinition {
  UIRowDefinitionNegative() { Negative = true; }
};

}  // namespace Game::UI
