#pragma once
#include <string>
#include <vector>

namespace Game::Entities::Interactable {

class IState;

// A controller that cannot be built over every list of states or every authored field: its
// installer asks it and refuses the object with the answer.
class ICompositionCheck {
 public:
  virtual ~ICompositionCheck() = default;
  // Why the object cannot be built over `states`, or empty when it can.
  virtual std::string CheckComposition(const std::vector<IState*>& states) const = 0;
};

}  // namespace Game::Entities::Interactable
