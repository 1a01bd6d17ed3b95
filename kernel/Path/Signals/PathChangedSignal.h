#pragma once

namespace Game::Managers::PathService::Signals {

// Something on the waypoint graph changed what can be reached: an object was attached to or
// detached from a waypoint, or a task, worker or object says reachability may have changed.
// Declared by PathServiceInstaller.
struct PathChangedSignal {};

}  // namespace Game::Managers::PathService::Signals
