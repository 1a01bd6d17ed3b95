#pragma once
#include <any>
#include <vector>

namespace Game::FSMCustom::Interfaces {

// An action of a tutorial machine that needs the level's services: the machine's FSMMap hands it
// the options once, when the level starts (see TutorialOptions for the slots).
class ITutorialProvider {
 public:
  virtual ~ITutorialProvider() = default;
  virtual void SetOption(const std::vector<std::any>& args) = 0;
};

}  // namespace Game::FSMCustom::Interfaces
