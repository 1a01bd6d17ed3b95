#pragma once

namespace Game::Entities::Settings {
struct BalanceSettings;
}
namespace Game::Entities::Workers {
class IWorker;
}

namespace Game::Managers::TaskManager {

class ITaskTarget;

// What the task manager reads of a target beyond the task contract, each by asking for the
// interface at the moment of the call.

// True when the target holds its workers in a progress state (a several-worker site at work);
// `held` is then the worker it holds, or null.
bool IsHoldingWorker(ITaskTarget& target, Entities::Workers::IWorker*& held);
// The target's own balance settings (its current state's, for an object); null when none.
const Entities::Settings::BalanceSettings* BalanceSettingsOf(ITaskTarget& target);
// The balance settings of the target's current state, when the target is an object with states.
const Entities::Settings::BalanceSettings* CurrentStateSettingsOf(ITaskTarget& target);

}  // namespace Game::Managers::TaskManager
