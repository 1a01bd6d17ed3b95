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
  // The resources are alternatives, one of which the object gives: drawn separated by "/".
  bool Slash = false;
  // A pair of amounts per resource: drawn "n/m", n from here and m from Resources. Empty for the
  // other kinds; of unequal lengths, the shorter one counts.
  std::vector<Entities::ResourceStack> ResourcesNotEnough;
  bool Mixed = false;
};

// A row of what the object takes.
struct UIRowDefinitionNegative : UIRowDefinition {
  UIRowDefinitionNegative() { Negative = true; }
};

// A row of amounts against what is needed ("2/5").
struct UIRowDefinitionMixed : UIRowDefinition {
  UIRowDefinitionMixed() { Mixed = true; }
};

// A row of resources to choose from.
struct UIRowDefinitionSlash : UIRowDefinition {
  UIRowDefinitionSlash() { Slash = true; }
};

}  // namespace Game::UI
