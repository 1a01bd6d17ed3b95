/*
 * Announces the unload by firing one signal on start; the step has no operation to wait for.
 */
#include "frame/SceneManager/Commands/CommandStateUnload.h"

#include "frame/SceneManager/Signals/SceneUnloadSignal.h"
#include "platform/di/SignalBus.h"

namespace Game::Managers::SceneManager {

void CommandStateUnload::Start() { _signalBus.Fire(Signals::SceneUnloadSignal{}); }

}  // namespace Game::Managers::SceneManager
