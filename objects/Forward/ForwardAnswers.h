#pragma once

namespace Game::Entities::Interactable {

class StateController;

// The answers that every one-way obstacle gives alike, whether it leaves after its last stage or
// stays on it.
namespace ForwardAnswers {
// While the current stage takes orders, the object counts for the goals only once that stage's own
// object is hidden; in every other case it counts.
bool IsCountGoals(const StateController& controller);
// The last stage is current, or the next one no longer blocks the waypoint (a next stage without
// path settings gives false).
bool IsPathWillUnblocked(const StateController& controller);
}  // namespace ForwardAnswers

}  // namespace Game::Entities::Interactable
