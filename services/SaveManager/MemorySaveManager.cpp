/*
 * Runs the stored-preferences save manager over in-memory preferences and a null log, with its own
 * signal bus or the caller's.
 */
#include "services/SaveManager/MemorySaveManager.h"

#include "platform/core/Log.h"
#include "services/SaveManager/Signals/SaveSignal.h"

namespace Game::Managers::SaveManager {

// Runs between the two base constructors: the parts exist already, and SaveSignal is declared
// before the manager receives the bus.
DI::SignalBus& MemorySaveManager::OwnBusOf(detail::MemorySaveManagerParts& parts) {
  parts.OwnBus = std::make_unique<DI::SignalBus>();
  parts.OwnBus->DeclareSignal<Signals::SaveSignal>();
  return *parts.OwnBus;
}

MemorySaveManager::MemorySaveManager()
    : MemorySaveManagerParts(), PlayerPrefsSaveManager({}, OwnBusOf(*this), MemoryPrefs, Engine::NullLog()) {}

MemorySaveManager::MemorySaveManager(DI::SignalBus& signalBus)
    : MemorySaveManagerParts(), PlayerPrefsSaveManager({}, signalBus, MemoryPrefs, Engine::NullLog()) {}

}  // namespace Game::Managers::SaveManager
