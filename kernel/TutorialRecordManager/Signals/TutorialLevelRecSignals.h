#pragma once
#include <memory>
#include <vector>

#include "kernel/TutorialRecordManager/ObjectRec.h"

namespace Game::Managers::TutorialRecordManager::Signals {

// The walkthrough of the level about to be played, in the order its steps were taken. The list is
// shared: the guide arrows take steps out of it as the player takes them.
struct TutorialLevelRecArrowsSetupSignal {
  std::shared_ptr<std::vector<ObjectRec>> CurrentLevelRec;
};

// The guide button turned the arrows on.
struct TutorialLevelRecShowSignal {};
// The guide button turned the arrows off.
struct TutorialLevelRecCloseSignal {};

}  // namespace Game::Managers::TutorialRecordManager::Signals
