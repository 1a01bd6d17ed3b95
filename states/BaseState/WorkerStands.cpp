/*
 * Turns a stand number into a world position, forgiving numbers outside the list.
 */
#include "states/BaseState/WorkerStands.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Game::Entities::Interactable::States {

Engine::Vec3 WorkerStands::At(const std::vector<Engine::Vec3>& offsets, int index, Engine::Vec3 origin, Engine::ILog* log,
                              const std::string& stateType, const std::string& objectPath) const {
  if (offsets.empty()) return origin;
  const int last = static_cast<int>(offsets.size()) - 1;
  if (index > last) {
    // The flag is set only when there is a log, so a call without one does not use up the warning.
    if (!_warned && log) {
      _warned = true;
      log->WarningF("{}: the object {} has {} stands and was asked for stand {}; the last one is used", stateType,
                    objectPath, offsets.size(), index);
    }
    index = last;
  }
  // With two stands, 5 gives offset 1 and -1 gives offset 0.
  return offsets[std::max(index, 0)] + origin;
}

}  // namespace Game::Entities::Interactable::States
